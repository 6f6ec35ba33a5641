#include "bots/shot_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace dedaru {

namespace {

// The probe every shot is tested with (the pointer image): its opaque part.
constexpr int kProbeW = 23;
constexpr int kProbeH = 32;
// The standing creature's figure inside its 96 x 96 picture.
constexpr int kFigureLeft = 26, kFigureRight = 75, kFigureTop = 16, kFigureBottom = 92;
constexpr int kCreatureBox = 96;
constexpr int kMaxFrames = 240;
constexpr int kChanceWork = 6;

constexpr WeaponTraits kWeapons[] = {
    // weapon, price, kind, shots, lane, stopped by blocks, accuracy, spends ammo
    {900, 8, 1, 1, ShotLane::Horizontal, true, true, false},
    {901, 4, 20, 11, ShotLane::Horizontal, true, false, true},
    {902, 16, 2, 1, ShotLane::Horizontal, true, true, true},
    {903, 10, 3, 10, ShotLane::Horizontal, true, true, true},
    {904, 10, 4, 1, ShotLane::Horizontal, false, false, true},
    {905, 12, 5, 1, ShotLane::Up, false, false, true},
    {906, 12, 6, 1, ShotLane::Down, false, false, true},
    {907, 12, 5, 4, ShotLane::Up, false, false, true},
    {908, 12, 8, 4, ShotLane::Down, false, false, true},
    {909, 10, 10, 1, ShotLane::Horizontal, false, true, true},
    {914, 16, 11, 1, ShotLane::Horizontal, false, true, true},
    {910, 10, 0, 0, ShotLane::None, false, false, true},
    {912, 10, 0, 0, ShotLane::None, false, false, true},
};

// The random wobble a shot may draw: direction, period and step, each drawn
// uniformly from these inclusive ranges.
struct WobbleRanges {
  int dirLow, dirHigh, periodLow, periodHigh, stepLow, stepHigh;
};

WobbleRanges wobbleOf(int weapon) {
  switch (weapon) {
    case 900:
      return {1, 2, 1, 4, 0, 10};
    case 901:
      return {0, 2, 1, 4, 0, 8};
    case 902:
      return {1, 2, 1, 11, 1, 3};
    case 903:
      return {1, 2, 1, 3, 0, 16};
    case 905:
    case 907:
      return {1, 2, 1, 2, 0, 3};
    case 906:
      return {0, 0, 1, 2, 0, 3};
    case 908:
      return {1, 2, 1, 3, 0, 3};
    case 909:
      return {1, 2, 1, 3, 0, 2};
    case 914:
      return {1, 2, 1, 4, 0, 4};
    default:
      return {0, 0, 1, 1, 0, 0};
  }
}

int speedOf(int kind) {
  switch (kind) {
    case 10:
    case 11:
      return 40;
    case 4:
      return 8;
    default:
      return 16;
  }
}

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

const WeaponTraits* weaponTraits(int weapon) {
  for (const WeaponTraits& t : kWeapons)
    if (t.weapon == weapon) return &t;
  return nullptr;
}

SpawnOffset spawnOffset(int weapon, bool right) {
  switch (weapon) {
    case 900:
    case 901:
      return {right ? 74 : 0, 11};
    case 902:
      return {right ? 74 : -20, 11};
    case 903:
      return {right ? 76 : 0, 11};
    case 904:
      return {right ? 76 : -10, 11};
    case 905:
    case 907:
      return {right ? 65 : 15, -50};
    case 906:
      return {35, 62};
    case 908:
      return {35, 72};
    case 909:
    case 914:
      return {right ? 64 : -64, -12};
    default:
      return {0, 0};
  }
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
  const int dx = tx - creatureXAt(from.spot);
  const int dy = ty - creatureYAt(from.spot);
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
  const bool ray = traits.shotKind == 10 || traits.shotKind == 11;
  const int lift = ray ? 0 : 15;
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
      if (traits.shotKind != 2) return speedOf(traits.shotKind) * n;
      return n <= 20 ? n * (n + 1) / 2 : 210 + 20 * (n - 20);  // the rocket: 1, 2, ... 20 px a frame
    };
    const int lastFrame = traits.shotKind == 20 ? 17 : kMaxFrames;  // the flame burns out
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
    if (traits.lane == ShotLane::Horizontal && traits.shotKind != 4) return flyStraight(dir, period, step);
    int x = at.x, y = at.y;
    int count = period;
    double speed = traits.shotKind == 2 ? 1.0 : 0.0;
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
          if (traits.shotKind == 2)
            x += static_cast<int>(std::lround(right ? speed : -speed));
          else
            x += right ? speedOf(traits.shotKind) : -speedOf(traits.shotKind);
          if (traits.shotKind == 4) y = waveStep(wavePhase, n, y);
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
      if (speed < 20) speed += 1;
      if (traits.shotKind == 20 && n >= 18) return false;  // the flame burns out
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

  if (traits.lane == ShotLane::Horizontal && traits.shotKind == 4) {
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
