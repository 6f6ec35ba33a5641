// dedaru-soundgen FOLDER: synthesises the game's sound effects and its
// background music and writes them as Ogg Vorbis into FOLDER (the run
// folder's music/), byte-identical on every run.
#include <cstdio>
#include <string>

#include "effects.h"
#include "music.h"
#include "vorbis_writer.h"

namespace {

// Every file gets the same fixed stream serial: nothing varies between runs.
constexpr int kStreamSerial = 0x44454441;
constexpr float kEffectQuality = 0.5f;
constexpr float kMusicQuality = 0.3f;

bool writeMono(const std::string& folder, const char* name, const dedaru::soundgen::Samples& s) {
  std::string path = folder + "/" + name;
  if (dedaru::soundgen::writeOggVorbis(path, s, {}, kStreamSerial, kEffectQuality)) return true;
  std::fprintf(stderr, "%s: cannot write the sound\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dedaru-soundgen FOLDER\n");
    return 2;
  }
  using namespace dedaru::soundgen;
  const std::string folder = argv[1];
  bool ok = writeMono(folder, "fireloud.ogg", makeShotRoar());
  ok = writeMono(folder, "ric1.ogg", makeRicochet()) && ok;
  ok = writeMono(folder, "explode.ogg", makeExplosion()) && ok;
  ok = writeMono(folder, "button_zap.ogg", makeZap()) && ok;
  ok = writeMono(folder, "hyprbf1a.ogg", makeRayHum()) && ok;
  const Stereo music = makeMusicLoop();
  if (!writeOggVorbis(folder + "/111.ogg", music.left, music.right, kStreamSerial, kMusicQuality)) {
    std::fprintf(stderr, "%s/111.ogg: cannot write the music\n", folder.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
