// The real shell on the headless platform: start-up, the paused start, the
// four buttons, the close request, the frame-time readout and shutdown.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/headless_platform.h"
#include "platform/software_renderer.h"
#include "shell/asset_catalogue.h"
#include "shell/shell.h"

namespace dedaru {
namespace {

const std::vector<Layer> kShutdownOrder = {Layer::Quad,   Layer::Sound,  Layer::Mouse, Layer::Keyboard, Layer::Sprite,
                                           Layer::Button, Layer::Window, Layer::Font,  Layer::File,     Layer::Memory};

void writeInt32(std::ofstream& out, std::int32_t v) {
  const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                  static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  out.write(reinterpret_cast<const char*>(bytes), 4);
}

// The platform that also looks at each presented frame's readout corner.
class WatchedPlatform : public HeadlessPlatform {
 public:
  void flipBuffers() override {
    const std::uint32_t* px = renderer().pixels();
    int white = 0;
    int black = 0;  // dark ink
    for (int y = 10; y < 30; ++y)
      for (int x = 10; x < 40; ++x) {
        const std::uint32_t c = px[y * SoftwareRenderer::kWidth + x] & 0xFFFFFFu;
        white += c == 0xFFFFFFu;
        black += (c & 0xFF) < 96 && ((c >> 8) & 0xFF) < 96 && ((c >> 16) & 0xFF) < 96;  // ink, antialiased
      }
    readoutWhite.push_back(white);
    readoutBlack.push_back(black);
    HeadlessPlatform::flipBuffers();
  }
  std::vector<int> readoutWhite;
  std::vector<int> readoutBlack;
};

// Each test runs in its own scratch folder holding a tiny playable level:
// two blocks and a spawn point that is not the first record.
class MainLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("dedaru_main_loop_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "Tur");
    std::ofstream level(folder_ / "Tur" / "1.txt", std::ios::binary);
    for (const auto& r : {std::vector<int>{10, 100, 500, 0}, {9, 100, 400, 0}, {10, 148, 500, 0}})
      for (int v : r) writeInt32(level, v);
    writeInt32(level, 0);  // reserved
    writeInt32(level, 1);  // no level art set
    level.close();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  void script(const std::string& text) {
    const ScriptParseResult parsed = parseInputScript(text);
    ASSERT_EQ(parsed.error, "");
    platform.setScript(parsed.events);
  }

  // Runs the game, recording the flips seen after every pass.
  int run(int maxPasses, PassObserver extra = {}) {
    Game& g = game;
    ShellOptions options;
    options.maxPasses = maxPasses;
    options.afterPass = [this, extra](Game& g, int pass) {
      flipsAfter.push_back(platform.flips());
      lastPass = pass;
      if (extra) extra(g, pass);
    };
    return runGame(g, options);
  }

  WatchedPlatform platform;
  Game game{platform};
  std::vector<int> flipsAfter;  // index = pass
  int lastPass = -1;

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

TEST_F(MainLoop, StartsPausedWithTheFirstFrameOnScreen) {
  EXPECT_EQ(run(4), 0);
  // The first frame was presented once; no frame ran in the paused passes.
  EXPECT_EQ(flipsAfter, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(game.pausedFlag, 1);
  EXPECT_TRUE(platform.mouseReleased());
  EXPECT_TRUE(platform.buttonEnabled(kButtonPlay));
  EXPECT_DOUBLE_EQ(platform.frameRate(), 35);
  ASSERT_FALSE(platform.playedSounds().empty());
  EXPECT_EQ(platform.playedSounds().front(), std::make_pair(kMusicSound, kSoundLoop));
  EXPECT_EQ(platform.stoppedLayers(), kShutdownOrder);
}

TEST_F(MainLoop, PlayResumesAndPausingFreesTheMouseAgain) {
  script("2 click 3\n");
  std::vector<bool> released;
  std::vector<bool> playEnabled;
  const int status = run(7, [&](Game& g, int pass) {
    released.push_back(platform.mouseReleased());
    playEnabled.push_back(platform.buttonEnabled(kButtonPlay));
    if (pass == 4) g.pausedFlag = 1;  // as Esc would, during a frame
  });
  EXPECT_EQ(status, 0);
  // Passes 2, 3 and 4 run frames; from pass 5 on the game is paused again.
  EXPECT_EQ(flipsAfter, (std::vector<int>{1, 1, 2, 3, 4, 4, 4, 4}));
  EXPECT_EQ(released, (std::vector<bool>{true, true, false, false, false, true, true, true}));
  EXPECT_EQ(playEnabled, (std::vector<bool>{true, true, false, false, false, true, true, true}));
  // One wait per pass: the running passes got the per-frame event.
  EXPECT_EQ(platform.passes(), 7);
}

TEST_F(MainLoop, QuitEndsAtOnceAndShutsDownInOrder) {
  script("1 click 3\n3 click 4\n");
  EXPECT_EQ(run(-1), 0);
  // Pass 3 ends at "Выход" before its frame and before the observer.
  EXPECT_EQ(lastPass, 2);
  EXPECT_EQ(platform.flips(), 3);
  EXPECT_EQ(platform.stoppedLayers(), kShutdownOrder);
}

TEST_F(MainLoop, ACloseRequestFinishesItsPass) {
  const struct {
    const char* script;
    int lastPass;
    int flips;
  } cases[] = {
      {"3 close\n", 3, 1},             // paused: the pass runs no frame
      {"1 click 3\n3 close\n", 3, 4},  // running: the closing pass still runs its frame
  };
  for (const auto& c : cases) {
    WatchedPlatform p;
    const ScriptParseResult parsed = parseInputScript(c.script);
    p.setScript(parsed.events);
    Game g(p);
    int last = -1;
    ShellOptions options;
    options.afterPass = [&](Game&, int pass) { last = pass; };
    EXPECT_EQ(runGame(g, options), 0) << c.script;
    EXPECT_EQ(last, c.lastPass) << c.script;
    EXPECT_EQ(p.flips(), c.flips) << c.script;
    EXPECT_EQ(p.stoppedLayers(), kShutdownOrder) << c.script;
  }
}

TEST_F(MainLoop, EachRunningFrameDrawsItsFrameTimeReadout) {
  script("1 click 3\n");
  platform.setTickStep(3.0);
  run(3);
  // Flip 0 is the first frame, without a readout; the others carry it on a white box.
  ASSERT_EQ(platform.readoutWhite.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_GT(platform.readoutWhite[i], 20) << i;
    EXPECT_GT(platform.readoutBlack[i], 5) << i;
  }
  EXPECT_GE(game.frameTimeMs, 3.0f);
}

TEST_F(MainLoop, SettingsShowsTheFileWindowUntilACloseRequest) {
  script("2 click 1\n4 close\n");
  std::vector<int> waitsAfter;
  EXPECT_EQ(run(4, [&](Game&, int) { waitsAfter.push_back(platform.passes()); }), 0);
  // Pass 2 waited for three events (its own, then two inside the file window
  // up to the close), and the close did not end the game.
  EXPECT_EQ(waitsAfter, (std::vector<int>{0, 1, 4, 5, 6}));
  EXPECT_EQ(lastPass, 4);
  EXPECT_TRUE(platform.windowOpen(1));
  EXPECT_EQ(std::filesystem::path(platform.fileListFolder()).filename(), "Tur");
  EXPECT_TRUE(std::filesystem::path(platform.fileListFolder()).is_absolute());
  EXPECT_EQ(platform.flips(), 1);
}

TEST_F(MainLoop, ASpriteSystemThatCannotStartIsReported) {
  platform.failLayer(Layer::Mouse);
  EXPECT_EQ(run(-1), 0);
  EXPECT_EQ(platform.messages(), std::vector<std::string>{"Error: Can't open the sprite system"});
  EXPECT_EQ(platform.flips(), 0);
  EXPECT_EQ(platform.passes(), 0);
  EXPECT_EQ(platform.stoppedLayers(), kShutdownOrder);
}

TEST_F(MainLoop, MissingAssetsLeaveIdsEmpty) {
  run(1);
  EXPECT_FALSE(platform.soundLoaded(kMusicSound));
  EXPECT_EQ(platform.spriteWidth(1), 0);
}

}  // namespace
}  // namespace dedaru
