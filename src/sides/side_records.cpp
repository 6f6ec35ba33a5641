// The three side records with their defaults, the start-of-game equipment
// pass and the statistic changes of artifacts and skills.
#include <array>

#include "core/weapon_ids.h"
#include "sides/sides.h"

namespace dedaru {

namespace {

// Changes to the six statistics.
struct StatChange {
  int armour = 0;
  int attack = 0;
  int regeneration = 0;
  int jumpStat = 0;
  int extraTicks = 0;
  int accuracy = 0;
};

constexpr int kLastArtifact = 987;
constexpr int kLastSkill = kFirstSkill + kSkillCount - 1;

// One row per ArtifactId 970..987; artifacts whose effect lies elsewhere
// (crystal bonus, ammunition trickle, damage shields) change no statistic.
constexpr std::array<StatChange, kLastArtifact - type::kFirstArtifact + 1> kArtifactEffects{{
    {1, 1, 0, 0, 0, 0},  // 970
    {},                  // 971 crystal bonus
    {0, 0, 1, 0, 0, 0},  // 972
    {0, 0, 2, 0, 0, 0},  // 973
    {0, 0, 0, 3, 0, 0},  // 974
    {},                  // 975 crystal bonus
    {0, 0, 3, 0, 0, 0},  // 976
    {0, 0, 0, 1, 0, 0},  // 977
    {0, 0, 0, 5, 0, 0},  // 978
    {0, 3, 0, 0, 0, 0},  // 979
    {},                  // 980 ammunition trickle
    {0, 0, 0, 0, 1, 0},  // 981
    {},                  // 982 ray shield
    {},                  // 983 blast shield
    {2, 2, 0, 0, 0, 4},  // 984
    {5, 2, 0, 0, 0, 0},  // 985
    {0, 0, 0, 1, 3, 0},  // 986
    {3, 0, 0, 0, 0, 0},  // 987
}};

// Totals per SkillId 1100..1106 at levels 1, 2 and 3 (not steps between levels).
constexpr std::array<std::array<StatChange, 3>, kLastSkill - kFirstSkill + 1> kSkillEffects{{
    {{{0, 1}, {0, 2}, {1, 3}}},                                      // 1100 attack
    {{{1}, {2}, {3, 1}}},                                            // 1101 armour
    {{{}, {}, {}}},                                                  // 1102 none
    {{{0, 0, 0, 0, 1}, {0, 0, 0, 0, 2}, {0, 0, 0, 1, 3}}},           // 1103 extra ticks
    {{{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}},                             // 1104 regeneration
    {{{0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 3}}},                    // 1105 jump
    {{{0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 3}}},  // 1106 accuracy
}};

// Adds (sign +1) or subtracts (sign -1) one change; the fields are 16-bit.
void apply(Side& side, const StatChange& change, int sign) {
  side.armour = low16(side.armour + sign * change.armour);
  side.attack = low16(side.attack + sign * change.attack);
  side.regeneration = low16(side.regeneration + sign * change.regeneration);
  side.jumpStat = low16(side.jumpStat + sign * change.jumpStat);
  side.extraTicks = low16(side.extraTicks + sign * change.extraTicks);
  side.accuracy = low16(side.accuracy + sign * change.accuracy);
}

const StatChange* artifactEffect(int artifactId) {
  if (artifactId < type::kFirstArtifact || artifactId > kLastArtifact) return nullptr;
  return &kArtifactEffects[static_cast<std::size_t>(artifactId - type::kFirstArtifact)];
}

const StatChange* skillEffect(int skillId, int level) {
  if (skillId < kFirstSkill || skillId > kLastSkill || level < 1 || level > 3) return nullptr;
  return &kSkillEffects[static_cast<std::size_t>(skillId - kFirstSkill)][static_cast<std::size_t>(level - 1)];
}

template <std::size_t N>
void fill(i16 (&slots)[N], const std::array<int, N>& values) {
  for (std::size_t i = 0; i < N; ++i) slots[i] = low16(values[i]);
}

void addSide(Game& game, int id, const char* name, std::uint32_t colour, const std::array<int, 8>& weapons,
             const std::array<int, 4>& artifacts, const std::array<int, 8>& ammo) {
  Side& side = game.sides.append();
  side.id = id;
  side.name = name;
  side.actionPoints = 64;
  side.actionPointsPerTurn = 64;
  side.actionTicks = 1;
  side.ticksPerPoint = 1;
  side.startHealth = 64;
  side.startArmourCounter = 0;
  side.colour = static_cast<i32>(colour);
  fill(side.weaponSlots, weapons);
  fill(side.artifactSlots, artifacts);
  fill(side.ammo, ammo);
}

}  // namespace

void buildSides(Game& game) {
  const std::array<int, 8> weapons1{kWeaponLight, kWeaponFlame,    kWeaponRocket, kWeaponRapid,
                                    kWeaponWave,  kWeaponHeavyRay, kWeaponBomb,   kWeaponMissileVolley};
  const std::array<int, 8> weapons2{kWeaponLight, kWeaponFlame, kWeaponRocket,   kWeaponRapid,
                                    kWeaponHeal,  kWeaponRay,   kWeaponHeavyRay, kWeaponBuild};
  const std::array<int, 8> ammo1{9999, 100, 100, 100, 100, 100, 100, 100};
  const std::array<int, 8> ammo2{9999, 100, 66, 77, 88, 99, 666, 55};
  addSide(game, 1, "Zarpo", rgb(255, 255, 100), weapons1, {978, 978, 978, 978}, ammo1);
  Side& first = game.sides.current();
  fill(first.skillSlots, std::array<int, 4>{1104, 1105, 1106, 1100});
  fill(first.skillLevels, std::array<int, 4>{3, 3, 3, 3});
  addSide(game, 2, "Zuzuz Edir", rgb(200, 200, 255), weapons2, {975, 976, 977, 978}, ammo2);
  addSide(game, 3, "Zuzuz Edir2", rgb(200, 200, 255), weapons2, {975, 976, 977, 978}, ammo2);
}

void compactSlots(Game& game) {
  for (Side& side : game.sides) {
    // Weapons with their ammunition move to the front; an empty slot's ammunition is lost.
    for (int pass = 0; pass < 8; ++pass)
      for (int i = 0; i < 7; ++i)
        if (side.weaponSlots[i] == 0) {
          side.ammo[i] = side.ammo[i + 1];
          side.weaponSlots[i] = side.weaponSlots[i + 1];
          side.weaponSlots[i + 1] = 0;
          side.ammo[i + 1] = 0;
        }
    // Artifacts get one single pass, so a gap can survive it.
    for (int j = 0; j < 3; ++j)
      if (side.artifactSlots[j] == 0) {
        side.artifactSlots[j] = side.artifactSlots[j + 1];
        side.artifactSlots[j + 1] = 0;
      }
  }
}

void applyStartEffects(Game& game) {
  for (Side& side : game.sides) {
    for (i16 artifact : side.artifactSlots)
      if (const StatChange* change = artifactEffect(artifact)) apply(side, *change, +1);
    for (int k = 0; k < 4; ++k)
      if (const StatChange* change = skillEffect(side.skillSlots[k], side.skillLevels[k])) apply(side, *change, +1);
  }
}

// Runs once per game: the effects are additions, so a second run would double them.
void startEquipmentPass(Game& game) {
  compactSlots(game);
  applyStartEffects(game);
}

void addArtifactEffect(Side& side, int artifactId) {
  if (const StatChange* change = artifactEffect(artifactId)) apply(side, *change, +1);
}

void removeArtifactEffect(Side& side, int artifactId) {
  if (const StatChange* change = artifactEffect(artifactId)) apply(side, *change, -1);
}

// The table holds totals per level, so a change of level takes the old
// level's row away and adds the new one's (level 0: not held).
void changeSkillEffect(Side& side, int skillId, int fromLevel, int toLevel) {
  if (const StatChange* change = skillEffect(skillId, fromLevel)) apply(side, *change, -1);
  if (const StatChange* change = skillEffect(skillId, toLevel)) apply(side, *change, +1);
}

int consumeAmmo(Game& game) {
  Side* side = game.findSide(game.currentSide);
  if (side == nullptr) return 0;
  if (game.selectedAmmo > 0) {
    --game.selectedAmmo;
    const int slot = side->selectedSlotOffset / 32;
    if (side->selectedSlotOffset >= 0 && slot < 8) side->ammo[slot] = low16(side->ammo[slot] - 1);
  }
  return side->attack;
}

}  // namespace dedaru
