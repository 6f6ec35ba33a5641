#include "bots/shot_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "combat/weapon_table.h"
#include "core/units.h"

namespace dedaru {

namespace {

constexpr int kProbeW = kProbeWidth;
constexpr int kProbeH = kProbeHeight;
constexpr int kMaxFrames = 240;
constexpr int kChanceWork = 6;

// The random wobble a shot may draw: direction, period and step, each drawn
// uniformly from these inclusive ranges (read from the weapon table).
struct WobbleRanges {
  int dirLow, dirHigh, periodLow, periodHigh, stepLow, stepHigh;
};

WobbleRanges wobbleOf(int weapon) {
  const WobbleDraw& w = weaponRow(weapon).wobble;
  if (!w.drawn) return {0, 0, 1, 1, 0, 0};
  const int dirHigh = w.fixedDirection ? w.dirFrom : w.dirFrom + w.dirRange;
  return {w.dirFrom, dirHigh, 1, 1 + w.periodRange, w.stepFrom, w.stepFrom + w.stepRange};
}

// The lane of a shot kind's row (a weapon that shoots nothing has none).
ShotLane laneOf(int kind) {
  if (kind == 0) return ShotLane::None;
  switch (lineOf(shotKind(kind))) {
    case ShotLine::kUp:
      return ShotLane::Up;
    case ShotLine::kDown:
      return ShotLane::Down;
    case ShotLine::kAlong:
    case ShotLine::kNone:
      break;
  }
  return ShotLane::Horizontal;
}

// Every row of the weapon table, so a new weapon is seen with its row.
std::vector<WeaponTraits> buildTraits() {
  std::vector<WeaponTraits> all;
  for (const Weapon& row : weapons()) all.push_back(traitsOf(row));
  return all;
}

Flight flightOf(int kind) { return shotKind(kind).flight; }
int speedOf(int kind) { return shotKind(kind).step; }

bool boxesMeet(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

// The wave shot's height after frame n, from its start phase (75 .. 125): the
// steps are the same in every flight, so they are worked out once.
constexpr int kWaveFirstPhase = 75, kWavePhases = 51;
int waveStep(int startPhase, int n, int y) {
  static const std::vector<double> steps = [] {
    std::vector<double> table(static_cast<std::size_t>(kWavePhases * (kMaxFrames + 1)));
    for (int p = 0; p < kWavePhases; ++p) {
      double phase = kWaveFirstPhase + p;
      for (int k = 1; k <= kMaxFrames; ++k) {
        phase += 0.4;
        table[static_cast<std::size_t>(p * (kMaxFrames + 1) + k)] = 10.0 * std::sin(phase) - 10.0 * std::cos(phase);
      }
    }
    return table;
  }();
  const double step = steps[static_cast<std::size_t>((startPhase - kWaveFirstPhase) * (kMaxFrames + 1) + n)];
  return static_cast<int>(std::lround(y - step));
}

}  // namespace

// The bot's view of a weapon, from its row: a continuous weapon makes one
// shot in each frame of its release, a volley one per call.
WeaponTraits traitsOf(const Weapon& row) {
  WeaponTraits t;
  t.weapon = row.id;
  t.price = row.price > 0 ? row.price : row.usePrice;
  t.shotKind = row.shotKind;
  const int lastShotFrame = 31;  // the shot animation ends at frame 31
  switch (row.release) {
    case ReleaseRule::kAfterFrame:
      t.shotsPerCommand = lastShotFrame - row.releaseFrame;
      break;
    case ReleaseRule::kFromFrame:
      t.shotsPerCommand = lastShotFrame - row.releaseFrame + 1;
      break;
    case ReleaseRule::kAtFrame:
      t.shotsPerCommand = row.volley;
      break;
    case ReleaseRule::kNever:
      t.shotsPerCommand = 0;
      break;
  }
  t.lane = laneOf(row.shotKind);
  t.stoppedByBlocks = row.shotKind != 0 && shotKind(row.shotKind).stopsAtBlocks;
  t.usesAccuracy = row.aimsWithAccuracy;
  t.spendsAmmo = !row.endlessRounds;
  t.life = row.life;
  return t;
}

int commandDamage(const WeaponTraits& traits, int attack) {
  return (shotKind(traits.shotKind).damage + attack / 2) * std::max(1, traits.shotsPerCommand);
}

int shotLift(int kind) { return shotKind(kind).probeLift; }

int touchFrames(int kind) {
  switch (kind) {
    case shot::kWave:
      return 6;
    case shot::kRay:
    case shot::kHeavyRay:
      return 2;
    case shot::kMissile:
    case shot::kBomb:
    case shot::kClusterBomb:
      return 4;
    default:
      return 3;
  }
}

const WeaponTraits* weaponTraits(int weapon) {
  static const std::vector<WeaponTraits> all = buildTraits();
  for (const WeaponTraits& t : all)
    if (t.weapon == weapon) return &t;
  return nullptr;
}

SpawnOffset spawnOffset(int weapon, bool right) {
  const Weapon& row = weaponRow(weapon);
  return {right ? row.dxRight : row.dxLeft, row.dy};
}

bool ShotModel::probeTouches(int ox, int oy) {
  constexpr int kLow = -kProbeH, kSpan = kCreatureBox + 2 * kProbeH;
  if (ox <= kLow || oy <= kLow || ox >= kLow + kSpan || oy >= kLow + kSpan) return false;
  if (touchTable_.empty()) touchTable_.assign(static_cast<std::size_t>(kSpan * kSpan), -1);
  signed char& known = touchTable_[static_cast<std::size_t>((oy - kLow) * kSpan + (ox - kLow))];
  if (known < 0) {
    constexpr int kOrigin = 1000;
    known = platform_->spritesTouch(1, kOrigin + ox, kOrigin + oy, type::kCreature, kOrigin, kOrigin) ? 1 : 0;
    ++freshTouches_;
  }
  return known == 1;
}

double ShotModel::hitChance(const WeaponTraits& traits, const ShotGeometry& from, int tx, int ty, int accuracy) {
  const int dx = tx - creatureXOverBody(from.spot.x, creatureWidth_);
  const int dy = ty - (from.spot.y - kCreatureAboveBody);
  const long long key =
      ((static_cast<long long>(traits.weapon) * 2 + (from.facingRight ? 1 : 0)) * 16 + accuracy) * (1LL << 40) +
      (static_cast<long long>(dx + 100000) << 20) + (dy + 100000);
  // Out of any wobble's reach: straight shots climb or sink little over a
  // level's width, missiles and bombs drift a cell at most.
  if ((traits.lane == ShotLane::Horizontal && std::abs(dy) > 150) ||
      (traits.lane != ShotLane::Horizontal && (std::abs(dx) > 110 || (traits.lane == ShotLane::Up) != (dy < 0))))
    return 0.0;
  if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
  const double chance = computeChance(traits, from.facingRight, dx, dy, accuracy);
  freshTouches_ += kChanceWork;  // flying every wobble costs about as much as a few probe tests
  cache_.emplace(key, chance);
  return chance;
}

// Flies the shot of every wobble the weapon can draw against a creature at
// (dx, dy) from the shooter and counts the ones that touch it.
double ShotModel::computeChance(const WeaponTraits& traits, bool right, int dx, int dy, int accuracy) {
  const SpawnOffset at = spawnOffset(traits.weapon, right);
  const WobbleRanges w = wobbleOf(traits.weapon);
  const bool ray = shotKind(traits.shotKind).boxProbe;
  const int lift = shotLift(traits.shotKind);
  // The game's own tests: the probe's pixels against the creature's outline
  // (walk frame 0 whatever it does), and for the rays also the two boxes.
  constexpr int kOrigin = 1000;
  const auto touches = [&](int x, int y, int probeTop) {
    // Far from the creature's box nothing can touch: no need to ask the images.
    if (!boxesMeet(x, std::min(y, probeTop), kProbeH, kProbeH + std::abs(y - probeTop), dx, dy, kCreatureBox,
                   kCreatureBox))
      return false;
    if (platform_ != nullptr) {
      if (probeTouches(x - dx, probeTop - dy)) return true;
      return ray && platform_->spritesOverlap(1, kOrigin + x, kOrigin + y, type::kCreature, kOrigin + dx, kOrigin + dy);
    }
    if (boxesMeet(x, probeTop, kProbeW, kProbeH, dx + kFigureLeft, dy + kFigureTop, kFigureRight - kFigureLeft,
                  kFigureBottom - kFigureTop))
      return true;
    return ray && boxesMeet(x, y, kProbeH, kProbeH, dx, dy, kCreatureBox, kCreatureBox);
  };
  // Straight shots (all but the wave) go by formula: where they are in frame
  // n and how far they have wobbled, so only the frames that reach the
  // creature's box are looked at.
  const auto flyStraight = [&](int dir, int period, int step) {
    const auto travelled = [&](int n) {
      if (flightOf(traits.shotKind) != Flight::kAccelerating) return speedOf(traits.shotKind) * n;
      return n <= 20 ? n * (n + 1) / 2 : 210 + 20 * (n - 20);  // the rocket: 1, 2, ... 20 px a frame
    };
    const int lastFrame = std::min(kMaxFrames, traits.life - 1);  // the flame burns out
    for (int n = 1; n <= lastFrame; ++n) {
      const int x = right ? at.x + travelled(n) : at.x - travelled(n);
      if (right ? x + kProbeW <= dx : x >= dx + kCreatureBox) continue;    // not there yet
      if (right ? x > dx + kCreatureBox : x + kProbeW < dx) return false;  // gone past
      const int drift = dir == 0 ? 0 : (dir == 1 ? -step : step) * ((n - 1) / period);
      const int y = at.y + drift;
      if (touches(x, y, y - lift)) return true;
    }
    return false;
  };
  const auto fly = [&](int dir, int period, int step, int wavePhase) {
    if (traits.lane == ShotLane::Horizontal && flightOf(traits.shotKind) != Flight::kWave)
      return flyStraight(dir, period, step);
    int x = at.x, y = at.y;
    int count = period;
    double speed = flightOf(traits.shotKind) == Flight::kAccelerating ? 1.0 : 0.0;
    for (int n = 1; n <= kMaxFrames; ++n) {
      int& wobbled = traits.lane == ShotLane::Up ? x : y;
      if (dir != 0) {
        if (count == 0) {
          count = period;
          wobbled += dir == 1 ? -step : step;
        }
        --count;
      }
      switch (traits.lane) {
        case ShotLane::Horizontal:
          if (flightOf(traits.shotKind) == Flight::kAccelerating)
            x += static_cast<int>(std::lround(right ? speed : -speed));
          else
            x += right ? speedOf(traits.shotKind) : -speedOf(traits.shotKind);
          if (flightOf(traits.shotKind) == Flight::kWave) y = waveStep(wavePhase, n, y);
          break;
        case ShotLane::Up:
          y = static_cast<int>(std::lround(y - speed));
          break;
        case ShotLane::Down:
          y = static_cast<int>(std::lround(y + speed));
          break;
        case ShotLane::None:
          return false;
      }
      if (speed < kTopShotSpeed) speed += 1;
      if (n >= traits.life) return false;  // the flame burns out
      if (traits.lane == ShotLane::Up) {
        if (touches(x, y, y + 20) || touches(x, y, y - lift)) return true;
        if (y + 20 + kProbeH < dy + kFigureTop) return false;
      } else if (traits.lane == ShotLane::Down) {
        if (touches(x, y, y - lift)) return true;
        if (y - lift > dy + kFigureBottom) return false;
      } else {
        if (touches(x, y, y - lift)) return true;
        if (right ? x > dx + kCreatureBox : x + kProbeW < dx) return false;
      }
    }
    return false;
  };

  if (traits.lane == ShotLane::Horizontal && flightOf(traits.shotKind) == Flight::kWave) {
    int hits = 0;
    for (int phase = 75; phase <= 125; ++phase) hits += fly(0, 1, 0, phase) ? 1 : 0;
    return hits / 51.0;
  }
  int hits = 0, combos = 0;
  for (int dir = w.dirLow; dir <= w.dirHigh; ++dir)
    for (int period = w.periodLow; period <= w.periodHigh; ++period)
      for (int step = w.stepLow; step <= w.stepHigh; ++step) {
        ++combos;
        hits += fly(dir, period, step, 0) ? 1 : 0;
      }
  double chance = combos > 0 ? static_cast<double>(hits) / combos : 0.0;
  if (traits.usesAccuracy && accuracy > 0) {
    const double straightened = std::pow(accuracy / (accuracy + 1.0), 2.0);
    const double straight = fly(0, 1, 0, 0) ? 1.0 : 0.0;
    chance = straightened * straight + (1.0 - straightened) * chance;
  }
  return chance;
}

}  // namespace dedaru
