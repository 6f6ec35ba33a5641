// Every input the fuzz targets once crashed on (tests/fuzz/regressions/TARGET)
// replayed through the same code in the normal tests, plain and sanitized:
// each must now be decoded or refused cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/level_harness.h"
#include "level_source.h"
#include "platform/images/image_decoding.h"
#include "platform/sound/sound.h"
#include "support/level_files.h"

namespace dedaru {
namespace {

namespace fs = std::filesystem;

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

const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

TEST(FuzzFindings, ImagesAndSoundsDecodeOrAreRefused) {
  for (const std::string& input : findings("bmp")) {
    DecodedImage image;
    if (decodeBmp(bytes(input), input.size(), image)) {
      EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    }
  }
  for (const std::string& input : findings("png")) {
    DecodedImage image;
    if (decodePng(bytes(input), input.size(), image)) {
      EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    }
  }
  for (const std::string& input : findings("ogg")) {
    const auto sound = decodeOggMemory(bytes(input), input.size(), kDefaultSoundRate);
    if (sound) {
      EXPECT_EQ(sound->samples.size() % 2, 0u);
    }
  }
}

TEST(FuzzFindings, ScriptsAndLevelSourcesParseOrAreRefused) {
  for (const std::string& input : findings("input_script")) {
    const ScriptParseResult parsed = parseInputScript(input);
    if (!parsed.error.empty()) {
      EXPECT_EQ(parsed.error.rfind("line ", 0), 0u) << parsed.error;
    }
  }
  for (const std::string& input : findings("level_source")) {
    try {
      levelc::compileLevel(input, "finding.lvl");
    } catch (const levelc::LevelError&) {
    }
  }
}

TEST(FuzzFindings, LevelsAreRefusedOrPlayed) {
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
    }
  }
}

}  // namespace
}  // namespace dedaru
