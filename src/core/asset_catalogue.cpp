/*
 * Fills the platform's tables of fonts, sounds, sprites and quads, so that the rest of the game
 * can refer to art by number alone. Sprite loading goes through one small helper that turns an id
 * range and a file number range into single load calls. The creature pictures are loaded five
 * times by the same routine, each time from another folder and with the ids moved by an offset.
 * The quads are then made from sprite ids, so each sprite they name has to be in the sprite list
 * as well. Nothing is kept here between calls: all results live in the platform.
 */
#include "core/asset_catalogue.h"

#include <string>

#include "core/weapon_ids.h"

namespace dedaru {

namespace {

std::string numbered(const char* prefix, int n, const char* suffix, int width = 0) {
  // Zeros go in front until `width` is reached: 10 at width 4 gives "0010". Width 0 adds none, and
  // a number already longer than the width is kept whole.
  std::string digits = std::to_string(n);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
  return prefix + digits + suffix;
}

// Holds only a reference to the platform, so it is cheap to make on the spot and must not outlive
// it.
struct Loader {
  Platform& p;
  void sprite(int id, const std::string& path, int mode = kSpriteModePlain) { p.loadSprite(id, path, mode); }
  // ids first..first+count-1 from prefix<start..>suffix, one file each, in order.
  void series(int first, int count, const char* prefix, int start, const char* suffix, int width = 0,
              int mode = kSpriteModePlain) {
    for (int i = 0; i < count; ++i) sprite(first + i, numbered(prefix, start + i, suffix, width), mode);
  }
};

// The shot frames 516..531 (right) or 532..547 (left) from one folder.
void loadShotFrames(Loader& load, int first, const std::string& folder, int q) {
  // Sixteen frames in three runs: first+0..6 take files 0 to 6, first+7..9 the separate
  // three-picture set, and first+10..15 go back through the first set from 6 to 1. File 0 is not
  // repeated at the end.
  for (int i = 0; i <= 6; ++i) load.sprite(first + i, folder + numbered("shmurta_anim_2_shoot_", i, ".png", 4), q);
  for (int i = 0; i <= 2; ++i) load.sprite(first + 7 + i, folder + numbered("shmurta_anim_shoot", i, ".png", 4), q);
  for (int i = 0; i < 6; ++i)
    load.sprite(first + 10 + i, folder + numbered("shmurta_anim_2_shoot_", 6 - i, ".png", 4), q);
}

// The hurt frames 548..555 (right) or 556..563 (left).
void loadHurtFrames(Loader& load, int first, const std::string& folder, int q) {
  // Four files fill eight ids. Repeating a file holds its picture longer when the ids are stepped
  // through one by one, so the last picture covers half of the run.
  const int files[8] = {0, 1, 2, 2, 3, 3, 3, 3};
  for (int i = 0; i < 8; ++i) load.sprite(first + i, folder + numbered("shmurta_die_", files[i], ".png", 4), q);
}

// The upward-shot frames 564..575 (right) or 576..587 (left).
void loadUpwardShotFrames(Loader& load, int first, const std::string& folder, int q) {
  for (int i = 0; i <= 2; ++i) load.sprite(first + i, folder + numbered("shmurta_anim_2_shoot_", i, ".png", 4), q);
  // Climbs to picture 4 and returns, which fills first+3..9. The two loads after the loop step
  // back through pictures 2 and 1 of the level shot and complete the twelve ids.
  const int up[7] = {1, 2, 3, 4, 3, 2, 1};
  for (int i = 0; i < 7; ++i)
    load.sprite(first + 3 + i, folder + numbered("shmurta_anim_2_shoot_up", up[i], ".png", 4), q);
  load.sprite(first + 10, folder + "shmurta_anim_2_shoot_0002.png", q);
  load.sprite(first + 11, folder + "shmurta_anim_2_shoot_0001.png", q);
}

// Every creature picture 500..635 from folder (right-facing) and folder/2/
// (left-facing), under the ids moved by `offset`, in the given mode.
void loadCreatureSet(Loader& load, int offset, const std::string& folder, int mode) {
  // Both facings use the same file names, and only the folder tells them apart. A new creature
  // folder therefore needs a complete "2/" folder inside it.
  const std::string left = folder + "2/";
  // The joined string is a temporary, but it lives until the whole call has ended, so the pointer
  // stays valid while the series is loaded.
  load.series(500 + offset, 8, (folder + "shmurta_walk_").c_str(), 0, ".png", 4, mode);
  load.series(508 + offset, 8, (left + "shmurta_walk_").c_str(), 0, ".png", 4, mode);
  loadShotFrames(load, 516 + offset, folder, mode);
  loadShotFrames(load, 532 + offset, left, mode);
  loadHurtFrames(load, 548 + offset, folder, mode);
  loadHurtFrames(load, 556 + offset, left, mode);
  loadUpwardShotFrames(load, 564 + offset, folder, mode);
  loadUpwardShotFrames(load, 576 + offset, left, mode);
  // The files go on from number 3, the last hurt picture: 628..631 take 0003 to 0006. Ids 588 to
  // 627 are not filled by this function.
  load.series(628 + offset, 4, (folder + "shmurta_die_").c_str(), 3, ".png", 4, mode);
  load.series(632 + offset, 4, (left + "shmurta_die_").c_str(), 3, ".png", 4, mode);
}

}  // namespace

void loadFonts(Platform& p) {
  p.loadFont(0, "Arial", 10, true);
  p.loadFont(1, "Arial", 15, true);
  p.loadFont(2, "Arial", 8, false);
}

void loadSounds(Platform& p) {
  p.loadSound(kFlameSound, "music/fireloud.ogg");
  p.loadSound(kShotSound, "music/ric1.ogg");
  p.loadSound(kExplosionSound, "music/explode.ogg");
  p.loadSound(kLaunchSound, "music/button_zap.ogg");
  p.loadSound(kRaySound, "music/hyprbf1a.ogg");
  p.loadSound(kMusicSound, "music/111.ogg");
}

void loadSprites(Platform& p) {
  Loader load{p};
  const int q = kSpriteModeQuad;
  load.sprite(1, "gfx/str.png");
  load.sprite(2, "gfx/rama.png");
  load.sprite(3, "fon/1.png");
  load.sprite(6, "gfx/target.png");
  load.sprite(7, "gfx/rama1.png");
  load.sprite(9, "sprite/1.png");
  load.sprite(10, "sprite/1.png");
  load.series(11, 9, "sprite/", 2, ".png");  // 11..19 from 2..10
  load.sprite(20, "sprite/53.png");
  load.series(21, 4, "sprite/", 11, ".png");  // 21..24 from 11..14
  load.sprite(25, "sprite/15.bmp");
  load.sprite(26, "sprite/16.bmp");
  load.sprite(27, "sprite/chest_0000.png");
  load.sprite(28, "sprite/chest_0001.png");
  load.sprite(29, "sprite/duplo.png");
  load.sprite(30, "sprite/77.png");
  load.sprite(31, "sprite/8b.png");
  load.sprite(32, "sprite/8bb.png");
  load.series(33, 11, "sprite/", 107, ".png");  // 33..43 from 107..117
  load.series(50, 8, "sprite/", 50, ".png");
  load.series(58, 9, "sprite/top_lamp_", 0, ".png", 4);
  load.series(67, 10, "sprite/gem_", 0, ".png", 4);
  load.series(77, 7, "sprite/water3_", 0, ".png", 4);
  // The higher file numbers have the lower ids: 84..91 take fence_0010 to fence_0017, while
  // fence_0000 to fence_0007 go to 100..107 below.
  load.series(84, 8, "sprite/fence_", 10, ".png", 4);
  load.sprite(92, "sprite/barrell0000.png");
  load.sprite(93, "sprite/barrell0001.png");
  load.sprite(94, "sprite/barrell0002.png");
  // The middle picture again, so that 92..95 swing 0, 1, 2, 1 and can repeat without a jump.
  load.sprite(95, "sprite/barrell0001.png");
  load.series(100, 8, "sprite/fence_", 0, ".png", 4);
  load.series(120, 3, "sprite/", 104, ".png");
  load.series(123, 12, "sprite/", 65, ".png");  // 123..134 from 65..76
  load.sprite(135, "sprite/103.png");
  load.series(200, 5, "sprite/", 58, ".png");
  load.sprite(220, "sprite/78.png");
  load.sprite(221, "sprite/79.png");
  // Six ids share three files, so the order of this array is the order of the animation.
  const int springFiles[6] = {100, 101, 102, 101, 102, 101};
  for (int i = 0; i < 6; ++i) load.sprite(250 + i, numbered("sprite/", springFiles[i], ".png"));
  load.sprite(280, "fon/1.png");
  load.sprite(281, "sprite/63.png");
  load.sprite(282, "sprite/64.png");
  load.sprite(283, "fon/fon1a.png");
  // Sparkles: z1..z8, then back down z7..z2.
  for (int i = 0; i < 8; ++i) load.sprite(300 + i, numbered("sprite/z", i + 1, ".png"), q);
  for (int i = 0; i < 6; ++i) load.sprite(308 + i, numbered("sprite/z", 7 - i, ".png"), q);
  load.sprite(314, "sprite/bah.png", q);
  for (int i = 1; i <= 6; ++i) load.sprite(314 + i, numbered("sprite/bah", i, ".png"), q);
  load.sprite(321, "sprite/bahh.png", q);
  loadCreatureSet(load, 0, "harak/", q);
  // The marks and the target are drawn as sprites only: no quads of them.
  for (int side = 1; side <= 3; ++side)
    loadCreatureSet(load, markSprite(side, kFirstCreatureSprite) - kFirstCreatureSprite,
                    "harak/mark" + std::to_string(side) + "/", kSpriteModePlain);
  loadCreatureSet(load, kFirstTargetSprite - kFirstCreatureSprite, "harak/target/", kSpriteModePlain);
  for (int side = 1; side <= 3; ++side) {
    load.sprite(kFirstSideBadge + side, "gfx/side" + std::to_string(side) + ".png");
    load.sprite(kFirstSideBadge + 3 + side, "gfx/side" + std::to_string(side) + "_out.png");
  }
  // The weapons' icons, the pass-turn button and the heal's heart.
  load.series(kWeaponLight, 7, "weapon/", 1, ".png");  // light shot .. bomb from 1..7
  load.sprite(kWeaponMissileVolley, "weapon/9.png");
  load.sprite(kWeaponClusterVolley, "weapon/8.png");
  load.series(kWeaponRay, 4, "weapon/", 10, ".png");  // ray, build, pass-turn button, heal from 10..13
  load.sprite(kHeartPicture, "weapon/heart.png", q);
  load.sprite(kWeaponHeavyRay, "weapon/17.png");
  load.sprite(950, "weapon/dym0.bmp");
  // Smoke uses 950..953 only. A puff is removed when its sprite number reaches 954, where an
  // unrelated series begins, so a longer smoke animation would need other ids.
  load.series(950, 4, "weapon/dym", 0, ".bmp");  // 950 is loaded twice from the same file
  load.series(954, 6, "weapon/werh", 1, ".png");
  load.sprite(960, "weapon/wniz.bmp");
  load.sprite(961, "weapon/1.bmp", q);
  load.sprite(962, "weapon/2.bmp", q);
  load.sprite(963, "weapon/1w.png", q);
  load.sprite(964, "weapon/2w.png", q);
  load.series(970, 18, "weapon/", 1, "a.png");
  load.series(990, 4, "harak/s", 1, ".png", 0, q);
  load.sprite(1009, "gfx/doska2.png", q);
  load.sprite(1010, "gfx/doska.png", q);
  load.sprite(kBuildPreviewQuad, "sprite/11.png", q);
  load.sprite(kRefusedCellQuad, "sprite/kras.png", q);
  load.series(1013, 7, "weapon/", 1, "b.png", 0, q);
  load.series(1020, 8, "weapon/", 9, "b.png", 0, q);  // there is no 8b
  load.series(1100, 7, "weapon/nav", 1, ".png");
  load.series(1500, 6, "weapon/", 1, "i.png");
  // A ground fire steps through 2000..2010 and wraps, so these ten pictures and the one at 2010
  // must leave no gap.
  load.series(2000, 10, "gfx/", 1, ".bmp", 2);  // 01.bmp .. 10.bmp
  load.sprite(2010, "gfx/11.bmp");
  load.sprite(2010, "gfx/12.bmp");  // the id holds 12.bmp
  // Collision boxes, loaded after all other sprites.
  load.sprite(96, "sprite/0.bmp", q);
  load.sprite(97, "sprite/0.bmp", q);
}

// Every sprite named here is loaded by loadSprites in quad mode; keep the two in step when a quad
// is added.
void createQuads(Platform& p) {
  // Quad numbers start at 1, so sprite 300 becomes quad 1 and 313 becomes quad 14. The next loop
  // carries on with 15 to 21.
  for (int s = 300; s <= 313; ++s) p.createQuad(s - 299, s);
  for (int s = 314; s <= 320; ++s) p.createQuad(s - 299, s);
  p.createQuad(22, 320);  // 320 again, not 321
  // From here on a quad has the same number as its sprite. Of the creature, only the walk pictures
  // of both facings get quads.
  for (int s = 500; s <= 515; ++s) p.createQuad(s, s);
  p.createQuad(kHeartPicture, kHeartPicture);
  for (int s = 961; s <= 964; ++s) p.createQuad(s, s);
  for (int s = 990; s <= 993; ++s) p.createQuad(s, s);
  // Covers two boards, the build preview, the refused cell and the "b" pictures in one sweep,
  // which works because their ids run on without a gap.
  for (int s = 1009; s <= 1027; ++s) p.createQuad(s, s);
}

// Ids 33..43 get the same files as in loadSprites, while 119 and 136..138 are left unfilled there
// and depend on this call.
void loadLevelArtSet(Platform& p) {
  Loader load{p};
  load.sprite(119, "fon/fon1.png");
  load.series(33, 11, "sprite/", 107, ".png");
  load.series(136, 3, "sprite/", 200, ".png");
}

}  // namespace dedaru
