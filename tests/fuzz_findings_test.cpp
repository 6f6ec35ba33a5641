// Every input the fuzz targets once crashed on (tests/fuzz/regressions/TARGET)
// replayed through the same code in the normal tests, plain and sanitized:
// each is now refused, or a level plays on whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/validate_world.h"
#include "fuzz/level_harness.h"
#include "level_source.h"
#include "platform/images/image_decoding.h"
#include "platform/sound/sound.h"
#include "support/level_files.h"

namespace dedaru {
namespace {

namespace fs = std::filesystem;

// Replays stored inputs through the decoders, the two text parsers and the level reader, and
// checks that each is refused in the expected way or gives a consistent result. findings reads the
// files of one target's folder as raw bytes, and each test loops over what it returns. A missing
// folder gives no inputs, because the error_code form of directory_iterator does not throw, so its
// loop passes without checking anything.
std::vector<std::string> findings(const std::string& target) {
  std::vector<std::string> inputs;
  const fs::path folder = fs::path(DEDARU_SOURCE_DIR) / "tests" / "fuzz" / "regressions" / target;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::ifstream in(entry.path(), std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

// Points into the string, so the result holds only while s lives unchanged.
const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

// Each finding was a malformed file that once crashed a decoder or cost it
// gigabytes; mended, the decoder refuses it.
TEST(FuzzFindings, ImagesAndSoundsAreRefused) {
  EXPECT_FALSE(findings("bmp").empty()) << "the BMP alpha mask past a 54-byte header";
  EXPECT_FALSE(findings("png").empty()) << "the PNG text chunk claiming 1.8 GB";
  for (const std::string& input : findings("bmp")) {
    DecodedImage image;
    EXPECT_FALSE(decodeBmp(bytes(input), input.size(), image));
  }
  for (const std::string& input : findings("png")) {
    DecodedImage image;
    EXPECT_FALSE(decodePng(bytes(input), input.size(), image));
  }
  for (const std::string& input : findings("ogg"))
    EXPECT_EQ(decodeOggMemory(bytes(input), input.size(), kDefaultSoundRate), nullptr);
}

TEST(FuzzFindings, ScriptsAndLevelSourcesAreRefusedWithTheirLine) {
  for (const std::string& input : findings("input_script")) {
    const ScriptParseResult parsed = parseInputScript(input);
    EXPECT_EQ(parsed.error.rfind("line ", 0), 0u) << parsed.error;
  }
  for (const std::string& input : findings("level_source")) {
    try {
      levelc::compileLevel(input, "finding.lvl");
      ADD_FAILURE() << "a level source finding was accepted";
    } catch (const levelc::LevelError& e) {
      EXPECT_GT(e.line(), 0) << e.what();
    }
  }
}

// A level the game once crashed on is refused with its reason, or plays with
// every unit pair, list and cursor of the world whole.
TEST(FuzzFindings, LevelsAreRefusedOrPlayedWhole) {
  std::vector<std::string> levels = findings("level_reader");
  for (const std::string& input : findings("level_play")) levels.push_back(input);
  for (const std::string& input : levels) {
    testing::ScratchFolder folder;
    folder.level(input);
    fuzz::FuzzGame t;
    if (!fuzz::loadAndPrepare(t.game)) continue;
    t.game.pausedFlag = 0;
    for (int frame = 0; frame < 3; ++frame) {
      frameSchedule(t.game);
      advanceWorldAnimation(t.game);
      EXPECT_EQ(validateWorld(t.game), "") << "after frame " << frame;
    }
  }
}

}  // namespace
}  // namespace dedaru
