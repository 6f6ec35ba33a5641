// The generated sounds: each decodes, lasts as long as it should, stays below
// full scale; the music loops without a click; and every run makes the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dedaru {
namespace {

namespace fs = std::filesystem;

struct Decoded {
  int channels = 0;
  long rate = 0;
  std::vector<std::vector<float>> planes;
  std::size_t frames() const { return planes.empty() ? 0 : planes[0].size(); }
  double seconds() const { return rate ? double(frames()) / double(rate) : 0.0; }
};

bool decode(const fs::path& path, Decoded& out) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return false;
  vorbis_info* vi = ov_info(&vf, -1);
  out.channels = vi->channels;
  out.rate = vi->rate;
  out.planes.assign(std::size_t(vi->channels), {});
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n < 0) {
      ov_clear(&vf);
      return false;
    }
    if (n == 0) break;
    for (int c = 0; c < out.channels; ++c)
      out.planes[std::size_t(c)].insert(out.planes[std::size_t(c)].end(), pcm[c], pcm[c] + n);
  }
  ov_clear(&vf);
  return true;
}

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const char* const kFiles[] = {"fireloud.ogg", "ric1.ogg", "explode.ogg", "button_zap.ogg", "hyprbf1a.ogg", "111.ogg"};

// The generator runs twice, into two fresh folders, once for the whole suite.
class GeneratedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One folder per test process: CTest runs the tests of this suite side by side.
    root_ = fs::temp_directory_path() / ("dedaru_soundgen_test_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* run : {"a", "b"}) {
      fs::create_directories(root_ / run);
      std::string cmd = std::string("\"") + DEDARU_SOUNDGEN + "\" \"" + (root_ / run).string() + "\"";
      status_ = status_ | std::system(cmd.c_str());
    }
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  static fs::path file(const char* name) { return root_ / "a" / name; }

  static fs::path root_;
  static int status_;
};
fs::path GeneratedSounds::root_;
int GeneratedSounds::status_ = 0;

TEST_F(GeneratedSounds, AreByteIdenticalOnEveryRunAndInTheBuild) {
  ASSERT_EQ(status_, 0);
  for (const char* name : kFiles) {
    std::string a = readBytes(root_ / "a" / name);
    ASSERT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, readBytes(root_ / "b" / name)) << name;
    EXPECT_EQ(a, readBytes(fs::path(DEDARU_RUN_DIR) / "music" / name)) << name << " in the run folder";
  }
}

struct Expectation {
  const char* name;
  double minSeconds, maxSeconds;
};

TEST_F(GeneratedSounds, EffectsAreShortPunchyAndFadeOut) {
  ASSERT_EQ(status_, 0);
  const Expectation effects[] = {{"fireloud.ogg", 0.4, 1.2},
                                 {"ric1.ogg", 0.3, 1.0},
                                 {"explode.ogg", 1.0, 2.5},
                                 {"button_zap.ogg", 0.15, 0.6},
                                 {"hyprbf1a.ogg", 0.5, 1.5}};
  for (const Expectation& e : effects) {
    Decoded d;
    ASSERT_TRUE(decode(file(e.name), d)) << e.name;
    EXPECT_EQ(d.rate, 44100) << e.name;
    EXPECT_GE(d.seconds(), e.minSeconds) << e.name;
    EXPECT_LE(d.seconds(), e.maxSeconds) << e.name;
    float peak = 0.0f;
    for (float v : d.planes[0]) peak = std::fmax(peak, std::fabs(v));
    EXPECT_LT(peak, 0.98f) << e.name << " clips";
    EXPECT_GT(peak, 0.5f) << e.name << " is too quiet";
    // Loud near the start, silent at the end: a punch, then a fade.
    const std::size_t tenMs = 441;
    double head = 0.0, tail = 0.0;
    for (std::size_t i = 0; i < 20 * tenMs && i < d.frames(); ++i) head = std::fmax(head, std::fabs(d.planes[0][i]));
    for (std::size_t i = d.frames() - tenMs; i < d.frames(); ++i) tail = std::fmax(tail, std::fabs(d.planes[0][i]));
    EXPECT_GT(head, 0.3) << e.name;
    EXPECT_LT(tail, 0.05) << e.name;
  }
}

TEST_F(GeneratedSounds, MusicIsAMinuteOfWholeBarsThatLoopsWithoutAClick) {
  ASSERT_EQ(status_, 0);
  Decoded d;
  ASSERT_TRUE(decode(file("111.ogg"), d));
  ASSERT_EQ(d.channels, 2);
  EXPECT_GE(d.seconds(), 60.0);
  EXPECT_LE(d.seconds(), 90.0);
  EXPECT_EQ(d.frames() % (44100 * 2), 0u) << "a whole number of 2-second bars";
  for (const auto& plane : d.planes) {
    float peak = 0.0f;
    double largestStep = 0.0;
    for (std::size_t i = 0; i < plane.size(); ++i) {
      peak = std::fmax(peak, std::fabs(plane[i]));
      if (i > 0) largestStep = std::fmax(largestStep, std::fabs(plane[i] - plane[i - 1]));
    }
    EXPECT_LT(peak, 0.98f);
    EXPECT_GT(peak, 0.3f);
    // The wrap from the last sample to the first is as smooth as the music
    // itself, and the end is not a fade to silence.
    const double seam = std::fabs(plane.back() - plane.front());
    EXPECT_LT(seam, 0.05);
    EXPECT_LE(seam, largestStep);
    double tailEnergy = 0.0;
    for (std::size_t i = plane.size() - 4410; i < plane.size(); ++i) tailEnergy += plane[i] * plane[i];
    EXPECT_GT(std::sqrt(tailEnergy / 4410), 0.01) << "the loop's end still plays";
  }
}

}  // namespace
}  // namespace dedaru
