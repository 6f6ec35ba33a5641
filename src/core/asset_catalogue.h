// Every font, sound, image and quad of the game under its fixed id. Paths are
// relative to the working directory; a missing file leaves its id empty.
#pragma once

#include "platform/platform.h"

namespace dedaru {

// The build preview over the cell under the pointer: the faint block where
// one can go, the red cell where it cannot.
inline constexpr int kBuildPreviewQuad = 1011;
inline constexpr int kRefusedCellQuad = 1012;

// The sounds, by what plays them.
inline constexpr int kFlameSound = 0;      // the flame, every tenth spawner call
inline constexpr int kShotSound = 1;       // a light or rapid shot leaving
inline constexpr int kExplosionSound = 2;  // a big impact, a barrel hit
inline constexpr int kLaunchSound = 3;     // a rocket, missile or bomb leaving
inline constexpr int kRaySound = 4;        // a wave or ray leaving
inline constexpr int kMusicSound = 5;      // background music, looping from start-up

// The creature's pictures are 500..635 (walk, shot, hurt, upward shot, dead,
// both facings). Each has three companions under ids of their own: the mark
// each side wears over it, and the training target's picture in its place.
inline constexpr int kFirstCreatureSprite = 500;
inline constexpr int kLastCreatureSprite = 635;
inline constexpr int kFirstMarkSprite = 3000;  // side 1 3000.., side 2 3200.., side 3 3400..
inline constexpr int kMarkSpriteStride = 200;
inline constexpr int kFirstTargetSprite = 3600;
// A side's badge: its mark on a disc of its team colour, 32 x 32, for the
// banner and the side display; side n is kFirstSideBadge + n, and
// kFirstSideBadge + 3 + n once it is out (greyed and struck through).
inline constexpr int kFirstSideBadge = 3800;

// The mark side 1..3 wears over creature picture `creatureSprite`; 0 for
// another side or a picture that is not the creature's.
constexpr int markSprite(int side, int creatureSprite) {
  if (side < 1 || side > 3 || creatureSprite < kFirstCreatureSprite || creatureSprite > kLastCreatureSprite) return 0;
  return kFirstMarkSprite + kMarkSpriteStride * (side - 1) + (creatureSprite - kFirstCreatureSprite);
}

// The training target's picture in place of creature picture `creatureSprite`.
constexpr int targetSprite(int creatureSprite) {
  if (creatureSprite < kFirstCreatureSprite || creatureSprite > kLastCreatureSprite) return 0;
  return kFirstTargetSprite + (creatureSprite - kFirstCreatureSprite);
}

// The picture a training target shows in place of creature picture
// `creatureSprite`: the target's where it is loaded, else the creature's own.
inline int targetPicture(const Platform& platform, int creatureSprite) {
  const int target = targetSprite(creatureSprite);
  return target != 0 && platform.spriteWidth(target) > 0 ? target : creatureSprite;
}

void loadFonts(Platform& platform);
void loadSounds(Platform& platform);
void loadSprites(Platform& platform);
void createQuads(Platform& platform);
// The level art set, loaded by the level reader when the level asks for it.
void loadLevelArtSet(Platform& platform);

}  // namespace dedaru
