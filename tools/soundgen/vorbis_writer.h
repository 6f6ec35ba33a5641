// Ogg Vorbis encoding of generated sounds, byte-identical on every run: the
// stream serial number is fixed and nothing else varies.
#pragma once

#include <string>

#include "synth.h"

namespace dedaru::soundgen {

// Mono or stereo (right empty = mono). False if the file cannot be written.
bool writeOggVorbis(const std::string& path, const Samples& left, const Samples& right, int serial, float quality);

}  // namespace dedaru::soundgen
