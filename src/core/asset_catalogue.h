// Every font, sound, image and quad of the game under its fixed id. Paths are
// relative to the working directory; a missing file leaves its id empty.
#pragma once

#include "platform/platform.h"

namespace dedaru {

inline constexpr int kMusicSound = 5;  // background music, looping from start-up

void loadFonts(Platform& platform);
void loadSounds(Platform& platform);
void loadSprites(Platform& platform);
void createQuads(Platform& platform);
// The level art set, loaded by the level reader when the level asks for it.
void loadLevelArtSet(Platform& platform);

}  // namespace dedaru
