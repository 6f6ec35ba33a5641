#include "bots/shot_credit.h"

#include <algorithm>
#include <cstdlib>

#include "combat/combat.h"
#include "combat/weapon_table.h"
#include "world/object_types.h"

namespace dedaru {

namespace {

// Nothing that hurts in a pass lies farther from the creature it hurts: a
// shot's last step and the picture it probes with, or a barrel's blast (its
// probes reach 144 px beside it) set off by a shot or a fire beside the barrel.
constexpr int kReach = 640;
// A creature's middle, from its picture's corner.
constexpr int kHalfCreature = 48;

ShotId latestOf(const std::array<int, 4>& releases, int side) {
  if (side < 1 || side > 3) return {};
  return ShotId{side, releases[static_cast<std::size_t>(side)]};
}

// The same projectile one pass on: it keeps its kind, side and attack, and
// every pass it flies takes one from its life.
bool continues(const Projectile& before, const Projectile& now) {
  return before.kind == now.kind && before.ownerSide == now.ownerSide && before.attack == now.attack &&
         now.life == before.life - 1;
}

}  // namespace

// The list keeps its order: the projectiles still flying are those of the
// pass before, less the ones gone, and the new ones follow them at its end.
// A new one cannot pass for an old one, which has flown a pass more.
void ShotCredit::followProjectiles(const Game& game, const std::array<int, 4>& releases, std::vector<Candidate>& gone) {
  std::vector<FollowedShot> next;
  std::size_t at = 0;
  const auto leave = [&](std::size_t upTo) {
    // A shot whose life ran out went without touching anything.
    for (; at < upTo; ++at)
      if (shots_[at].last.life > 1) gone.push_back({shots_[at].last.x, shots_[at].last.y, shots_[at].shot});
  };
  for (const Projectile& p : game.projectiles) {
    if (p.kind < 1) continue;  // an empty slot flies nowhere
    std::size_t match = at;
    while (match < shots_.size() && !continues(shots_[match].last, p)) ++match;
    if (match < shots_.size()) {
      leave(match);
      next.push_back({p, shots_[match].shot});
      at = match + 1;
    } else {
      next.push_back({p, latestOf(releases, p.ownerSide)});
    }
  }
  leave(shots_.size());
  shots_ = std::move(next);
}

// Fires stay where they were started and burn down one a pass; a new one was
// started by the flame of the side whose turn it is.
void ShotCredit::followFires(const Game& game, const std::array<int, 4>& releases, std::vector<Candidate>& burning) {
  // Every fire of the pass before burned in this one, those that burnt out too.
  for (const FollowedFire& f : fires_) burning.push_back({f.x, f.y, f.shot});
  std::vector<FollowedFire> next;
  std::size_t at = 0;
  for (const SmokeFire& e : game.smokeFire) {
    if (!isGroundFire(e)) continue;
    std::size_t match = at;
    while (match < fires_.size() &&
           !(fires_[match].x == e.x && fires_[match].y == e.y && fires_[match].life - 1 == e.driftOrLife))
      ++match;
    if (match < fires_.size()) {
      next.push_back({e.x, e.y, e.driftOrLife, fires_[match].shot});
      at = match + 1;
    } else {
      next.push_back({e.x, e.y, e.driftOrLife, latestOf(releases, game.currentSide)});
      burning.push_back({e.x, e.y, next.back().shot});  // and so did the new ones
    }
  }
  fires_ = std::move(next);
}

std::vector<ShotHarm> ShotCredit::observe(const Game& game, const std::array<int, 4>& releases, bool releasing) {
  std::vector<Candidate> candidates;
  followProjectiles(game, releases, candidates);
  int barrels = 0;
  for (const WorldObject& o : game.world)
    if (objectType(o.type).explodes) ++barrels;
  std::vector<Candidate> fires;
  followFires(game, releases, fires);
  // Only a barrel's blast hurts near a fire.
  if (barrels < barrels_) candidates.insert(candidates.end(), fires.begin(), fires.end());
  barrels_ = barrels;

  struct Loss {
    ShotHarm harm;
    int x = 0, y = 0;
  };
  std::vector<Loss> losses;
  const int current = game.currentSide;
  for (const WorldObject& o : game.world) {
    if (o.type != type::kCreature || o.owner < 1 || o.owner > 3) continue;
    const auto s = static_cast<std::size_t>(o.owner);
    if (releasing && o.owner == current) {
      // Its shot may have hit and gone within the pass: it started at the muzzle.
      const Weapon& weapon = weaponRow(game.selectedWeapon);
      candidates.push_back(
          {o.x + (o.facing == 0 ? weapon.dxRight : weapon.dxLeft), o.y + weapon.dy, latestOf(releases, current)});
    }
    const int lost = seen_[s] ? health_[s] - o.health : 0;
    seen_[s] = true;
    health_[s] = o.health;
    if (lost > 0) losses.push_back({ShotHarm{{}, o.owner, lost}, o.x + kHalfCreature, o.y + kHalfCreature});
  }
  // Each creature's loss goes to the nearest thing that could have caused it.
  std::vector<ShotHarm> harms;
  for (Loss& loss : losses) {
    int best = kReach + 1;
    for (const Candidate& c : candidates) {
      const int far = std::max(std::abs(c.x - loss.x), std::abs(c.y - loss.y));
      if (far >= best) continue;
      best = far;
      loss.harm.shot = c.shot;
    }
    if (loss.harm.shot.number > 0) harms.push_back(loss.harm);
  }
  return harms;
}

}  // namespace dedaru
