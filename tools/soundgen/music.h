// The background music: a cheerful loop in C major for bass, pad, chord
// stabs, lead with echo and drums, exactly a whole number of bars long and
// built circularly, so the end runs into the start without a click.
#pragma once

#include "synth.h"

namespace dedaru::soundgen {

inline constexpr int kMusicBars = 32;
inline constexpr int kSamplesPerBeat = kSampleRate / 2;  // 120 beats per minute
inline constexpr int kSamplesPerBar = 4 * kSamplesPerBeat;

Stereo makeMusicLoop();  // music/111.ogg

}  // namespace dedaru::soundgen
