// The real shell on the headless platform: start-up, the paused start, the
// four buttons, the close request, the frame-time readout and shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/asset_catalogue.h"
#include "platform/headless_platform.h"
#include "platform/render/software_renderer.h"
#include "shell/shell.h"
#include "support/temp_folder.h"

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

// The platform whose settings window cannot be opened.
class NoFileWindowPlatform : public WatchedPlatform {
 public:
  bool openWindow(int id, int x, int y, int w, int h, std::string_view title, bool systemMenu, bool centred) override {
    if (id == 1) return false;
    return WatchedPlatform::openWindow(id, x, y, w, h, title, systemMenu, centred);
  }
};

// The platform that writes down what start-up asks of it, in order.
class RecordingPlatform : public HeadlessPlatform {
 public:
  struct Load {
    int id;
    std::string path;
    int mode;
  };
  bool startLayer(Layer layer) override {
    log.push_back("layer " + std::to_string(static_cast<int>(layer)));
    return HeadlessPlatform::startLayer(layer);
  }
  bool openWindow(int id, int x, int y, int w, int h, std::string_view title, bool systemMenu, bool centred) override {
    log.push_back("window " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                  std::to_string(w) + "x" + std::to_string(h) + " " + std::string(title) + (systemMenu ? " menu" : "") +
                  (centred ? " centred" : ""));
    return HeadlessPlatform::openWindow(id, x, y, w, h, title, systemMenu, centred);
  }
  void createButton(int window, int id, int x, int y, int w, int h, std::string_view label) override {
    log.push_back("button " + std::to_string(window) + " " + std::to_string(id) + " " + std::to_string(x) + "," +
                  std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h) + " " + std::string(label));
    HeadlessPlatform::createButton(window, id, x, y, w, h, label);
  }
  bool openSurface(int window, int x, int y, int w, int h) override {
    log.push_back("surface " + std::to_string(window) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                  std::to_string(w) + "x" + std::to_string(h));
    return HeadlessPlatform::openSurface(window, x, y, w, h);
  }
  bool loadFont(int id, std::string_view face, int points, bool bold) override {
    log.push_back("font " + std::to_string(id) + " " + std::string(face) + " " + std::to_string(points) +
                  (bold ? " bold" : ""));
    return HeadlessPlatform::loadFont(id, face, points, bold);
  }
  bool loadSound(int id, const std::string& path) override {
    log.push_back("sound " + std::to_string(id) + " " + path);
    return HeadlessPlatform::loadSound(id, path);
  }
  bool loadSprite(int id, const std::string& path, int mode) override {
    if (log.empty() || log.back() != "sprites") log.push_back("sprites");
    sprites.push_back({id, path, mode});
    return HeadlessPlatform::loadSprite(id, path, mode);
  }
  bool createQuad(int quad, int sprite) override {
    if (log.empty() || log.back() != "quads") log.push_back("quads");
    quads.emplace_back(quad, sprite);
    return HeadlessPlatform::createQuad(quad, sprite);
  }
  void playSound(int id, int flags) override {
    log.push_back("play " + std::to_string(id) + " " + std::to_string(flags));
    HeadlessPlatform::playSound(id, flags);
  }
  void setFrameRate(int framesPerSecond) override {
    log.push_back("rate " + std::to_string(framesPerSecond));
    HeadlessPlatform::setFrameRate(framesPerSecond);
  }
  void clearScreen(std::uint32_t colour) override {
    if (log.empty() || log.back().rfind("clear", 0) != 0) log.push_back("clear " + std::to_string(colour));
    HeadlessPlatform::clearScreen(colour);
  }

  std::vector<std::string> log;
  std::vector<Load> sprites;
  std::vector<std::pair<int, int>> quads;
};

// Each test runs in its own scratch folder holding a tiny playable level:
// two blocks and a spawn point that is not the first record.
class MainLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::create_directories(folder_ / "Tur");
    std::ofstream level(folder_ / "Tur" / "1.txt", std::ios::binary);
    for (const auto& r : {std::vector<int>{10, 100, 500, 0}, {9, 100, 400, 0}, {10, 148, 500, 0}})
      for (int v : r) writeInt32(level, v);
    writeInt32(level, 0);  // reserved
    writeInt32(level, 1);  // no level art set
    level.close();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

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
  const dedaru::testing::TempFolder scratch_{"dedaru_main_loop"};
  const std::filesystem::path& folder_ = scratch_.path();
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

// The file window's own close box closes it: inside the wait it ends the
// wait, later it only takes the stale window away; neither ends the match.
// Only the game window's close request does.
TEST_F(MainLoop, TheFileWindowsCloseBoxNeverEndsTheGame) {
  const struct {
    const char* script;
    bool fileWindowOpen;
    int lastPass;  // -1: the game ran to the pass limit
  } cases[] = {
      {"2 click 1\n4 close 1\n", false, -1},             // closes it and ends the wait
      {"2 click 1\n4 close\n6 close 1\n", false, -1},    // the window left open, closed later
      {"2 click 1\n4 close 1\n6 close 1\n", false, -1},  // a second request for a closed window
      {"2 click 1\n4 close 1\n7 close\n", false, 5},     // the game window's close still quits
  };
  for (const auto& c : cases) {
    WatchedPlatform p;
    p.setScript(parseInputScript(c.script).events);
    Game g(p);
    int last = -1;
    ShellOptions options;
    options.maxPasses = 8;
    options.afterPass = [&](Game&, int pass) { last = pass; };
    EXPECT_EQ(runGame(g, options), 0) << c.script;
    EXPECT_EQ(p.windowOpen(1), c.fileWindowOpen) << c.script;
    EXPECT_EQ(last, c.lastPass < 0 ? 8 : c.lastPass) << c.script;
  }
}

TEST_F(MainLoop, SettingsWaitsForACloseEvenWhenItsWindowCannotOpen) {
  // The wait for a close request follows the "Настройки" click whether or not
  // the file window could be shown.
  NoFileWindowPlatform p;
  p.setScript(parseInputScript("2 click 1\n4 close\n").events);
  Game g(p);
  std::vector<int> waitsAfter;
  ShellOptions options;
  options.maxPasses = 4;
  options.afterPass = [&](Game&, int) { waitsAfter.push_back(p.passes()); };
  EXPECT_EQ(runGame(g, options), 0);
  EXPECT_EQ(waitsAfter, (std::vector<int>{0, 1, 4, 5, 6}));
  EXPECT_FALSE(p.windowOpen(1));
  EXPECT_EQ(g.quitFlag, 1);  // set by the pass limit, not by the consumed close
  EXPECT_EQ(g.lastEvent, kEventNone);
}

TEST_F(MainLoop, StartUpRunsItsStepsInOrder) {
  RecordingPlatform p;
  Game g(p);
  ShellOptions options;
  options.maxPasses = 0;
  EXPECT_EQ(runGame(g, options), 0);
  auto layer = [](Layer l) { return "layer " + std::to_string(static_cast<int>(l)); };
  const std::vector<std::string> expected = {
      layer(Layer::Memory),
      layer(Layer::Text),
      layer(Layer::Drawing2D),
      layer(Layer::File),
      layer(Layer::Font),
      layer(Layer::Window),
      layer(Layer::Button),
      layer(Layer::CommonControls),
      layer(Layer::Sprite),
      layer(Layer::Keyboard),
      layer(Layer::Mouse),
      layer(Layer::Quad),
      layer(Layer::Sound),
      "window 0 0,0 800x600 Dedaru. menu centred",
      "button 0 1 10,10 100x25 Настройки",
      "button 0 2 120,10 100x25 Чат",
      "button 0 3 230,10 100x25 Играть",
      "button 0 4 340,10 100x25 Выход",
      "surface 0 0,0 800x600",
      "font 0 Arial 10 bold",
      "font 1 Arial 15 bold",
      "font 2 Arial 8",
      "sound 0 music/fireloud.ogg",
      "sound 1 music/ric1.ogg",
      "sound 2 music/explode.ogg",
      "sound 3 music/button_zap.ogg",
      "sound 4 music/hyprbf1a.ogg",
      "sound 5 music/111.ogg",
      "sprites",
      "quads",
      "play 5 1",
      "rate 35",
      "clear " + std::to_string(kSkyColour),  // the first frame (the fixture level needs no art set)
  };
  std::vector<std::string> seen = p.log;
  seen.resize(std::min(seen.size(), expected.size()));
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(g.screenWidth, 800);
  EXPECT_EQ(g.screenHeight, 600);

  // A layer of the sprite system that fails stops the start there.
  RecordingPlatform failing;
  failing.failLayer(Layer::Keyboard);
  Game f(failing);
  EXPECT_EQ(runGame(f, options), 0);
  EXPECT_EQ(std::vector<std::string>(failing.log.begin() + 8, failing.log.end()),
            (std::vector<std::string>{layer(Layer::Sprite), layer(Layer::Keyboard)}));
  ASSERT_EQ(failing.messages().size(), 1u);
  EXPECT_EQ(failing.messages()[0].rfind("Ошибка: Окно игры не открылось", 0), 0u);
  EXPECT_NE(failing.messages()[0].find("Can't open the sprite system"), std::string::npos);
}

TEST_F(MainLoop, CatalogueKeepsItsRepeatedAndReplacedLoads) {
  RecordingPlatform p;
  Game g(p);
  ShellOptions options;
  options.maxPasses = 0;
  runGame(g, options);
  // What each id was loaded from last, and how often.
  std::map<int, RecordingPlatform::Load> held;
  std::map<int, int> loads;
  for (const auto& l : p.sprites) held[l.id] = l, ++loads[l.id];
  auto file = [&](int id) { return held.count(id) ? held[id].path : std::string("(empty)"); };
  auto mode = [&](int id) { return held.count(id) ? held[id].mode : -1; };

  EXPECT_EQ(file(2010), "gfx/12.bmp");
  EXPECT_EQ(loads[2010], 2);
  EXPECT_EQ(loads[950], 2);
  EXPECT_EQ(file(950), "weapon/dym0.bmp");
  EXPECT_EQ(file(9), "sprite/1.png");
  EXPECT_EQ(file(10), "sprite/1.png");
  for (int id : {119, 136, 137, 138, 4, 5, 8, 44, 108, 322, 588, 627, 915, 988, 1008, 1028, 1107, 1506, 2011})
    EXPECT_EQ(file(id), "(empty)") << id;
  // The collision boxes come last, in mode 4.
  ASSERT_GE(p.sprites.size(), 2u);
  EXPECT_EQ(p.sprites[p.sprites.size() - 2].id, 96);
  EXPECT_EQ(p.sprites.back().id, 97);
  EXPECT_EQ(file(96), "sprite/0.bmp");
  EXPECT_EQ(file(97), "sprite/0.bmp");
  EXPECT_EQ(mode(96), kSpriteModeQuad);

  // Series whose files run out of step with their ids, and the ends of the others.
  const std::map<int, std::string> rows = {
      {1, "gfx/str.png"},
      {3, "fon/1.png"},
      {11, "sprite/2.png"},
      {19, "sprite/10.png"},
      {20, "sprite/53.png"},
      {24, "sprite/14.png"},
      {33, "sprite/107.png"},
      {43, "sprite/117.png"},
      {66, "sprite/top_lamp_0008.png"},
      {76, "sprite/gem_0009.png"},
      {83, "sprite/water3_0006.png"},
      {84, "sprite/fence_0010.png"},
      {91, "sprite/fence_0017.png"},
      {95, "sprite/barrell0001.png"},
      {107, "sprite/fence_0007.png"},
      {134, "sprite/76.png"},
      {204, "sprite/62.png"},
      {253, "sprite/101.png"},
      {254, "sprite/102.png"},
      {255, "sprite/101.png"},
      {283, "fon/fon1a.png"},
      {307, "sprite/z8.png"},
      {308, "sprite/z7.png"},
      {313, "sprite/z2.png"},
      {315, "sprite/bah1.png"},
      {321, "sprite/bahh.png"},
      {515, "harak/2/shmurta_walk_0007.png"},
      {522, "harak/shmurta_anim_2_shoot_0006.png"},
      {523, "harak/shmurta_anim_shoot0000.png"},
      {525, "harak/shmurta_anim_shoot0002.png"},
      {526, "harak/shmurta_anim_2_shoot_0006.png"},
      {531, "harak/shmurta_anim_2_shoot_0001.png"},
      {547, "harak/2/shmurta_anim_2_shoot_0001.png"},
      {551, "harak/shmurta_die_0002.png"},
      {552, "harak/shmurta_die_0003.png"},
      {563, "harak/2/shmurta_die_0003.png"},
      {567, "harak/shmurta_anim_2_shoot_up0001.png"},
      {570, "harak/shmurta_anim_2_shoot_up0004.png"},
      {573, "harak/shmurta_anim_2_shoot_up0001.png"},
      {574, "harak/shmurta_anim_2_shoot_0002.png"},
      {587, "harak/2/shmurta_anim_2_shoot_0001.png"},
      {631, "harak/shmurta_die_0006.png"},
      {635, "harak/2/shmurta_die_0006.png"},
      {906, "weapon/7.png"},
      {907, "weapon/9.png"},
      {908, "weapon/8.png"},
      {912, "weapon/13.png"},
      {914, "weapon/17.png"},
      {953, "weapon/dym3.bmp"},
      {959, "weapon/werh6.png"},
      {964, "weapon/2w.png"},
      {987, "weapon/18a.png"},
      {993, "harak/s4.png"},
      {1012, "sprite/kras.png"},
      {1019, "weapon/7b.png"},
      {1020, "weapon/9b.png"},
      {1027, "weapon/16b.png"},
      {1106, "weapon/nav7.png"},
      {1505, "weapon/6i.png"},
      {2000, "gfx/01.bmp"},
      {2009, "gfx/10.bmp"},
  };
  for (const auto& [id, path] : rows) EXPECT_EQ(file(id), path) << id;
  for (int id : {300, 321, 500, 635, 913, 961, 964, 990, 1009, 1027}) EXPECT_EQ(mode(id), kSpriteModeQuad) << id;
  for (int id : {1, 95, 135, 283, 912, 914, 960, 987, 1100, 2010}) EXPECT_EQ(mode(id), kSpriteModePlain) << id;

  std::vector<std::pair<int, int>> quads;
  for (int q = 1; q <= 21; ++q) quads.emplace_back(q, q + 299);
  quads.emplace_back(22, 320);
  for (int s = 500; s <= 515; ++s) quads.emplace_back(s, s);
  quads.emplace_back(913, 913);
  for (int s : {961, 962, 963, 964, 990, 991, 992, 993}) quads.emplace_back(s, s);
  for (int s = 1009; s <= 1027; ++s) quads.emplace_back(s, s);
  EXPECT_EQ(p.quads, quads);
}

TEST_F(MainLoop, ASpriteSystemThatCannotStartIsReported) {
  platform.failLayer(Layer::Mouse);
  EXPECT_EQ(run(-1), 0);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].rfind("Ошибка: Окно игры не открылось", 0), 0u);
  EXPECT_NE(platform.messages()[0].find("Can't open the sprite system"), std::string::npos);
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
