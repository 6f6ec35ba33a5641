// Match recordings: the recorder's round trip through the headless backend,
// the header and its refusals, the writer's folder, pruning and failures, and
// the replay viewer's controls.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bots/bot_platform.h"
#include "platform/headless_platform.h"
#include "replay/match_recorder.h"
#include "replay/recording.h"
#include "replay/recording_writer.h"
#include "replay/replay_viewer.h"
#include "shell/match_session.h"
#include "shell/shell.h"
#include "shell/state_dump.h"
#include "support/test_game.h"

namespace dedaru {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::string text;
  readWholeFile(path.string(), text);
  return text;
}

// A folder of its own under the build tree, emptied first.
fs::path scratchFolder(const std::string& name) {
  const fs::path folder = fs::path(DEDARU_RUN_DIR) / "tests" / "replay_test" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// The hot-seat round (turn-start clicks with their busy waits, walks, jumps,
// a portal, springs, a built block, a heal) played with `platform`; the state
// after every 25th pass and the last.
std::vector<std::string> playHotseatRound(Platform& platform) {
  Game game(platform);
  ShellOptions options;
  options.maxPasses = 475;
  std::vector<std::string> dumps;
  options.afterPass = [&](Game& g, int pass) {
    if (pass == 0) {
      g.findSide(2)->selectedSlotOffset = 32 * 7;
      g.findSide(3)->selectedSlotOffset = 32 * 4;
    }
    if (pass % 25 == 0) dumps.push_back(dumpState(g, pass));
  };
  runGame(game, options);
  dumps.push_back(dumpState(game, -1));
  return dumps;
}

TEST(MatchRecorder, ARecordedRoundReplaysHeadlessToTheSameStates) {
  ScriptParseResult round =
      parseInputScript(readText(fs::path(DEDARU_SOURCE_DIR) / "tools" / "sim" / "scripts" / "hotseat_round.txt"));
  ASSERT_EQ(round.error, "");
  testing::InGameFolder folder;

  // The machine's own generator is never asked: the recorder's seed is the match's.
  HeadlessPlatform machine(12345);
  machine.setScript(round.events);
  std::string text = formatRecordingHeader({std::string(gameVersion()), 10, levelHash(""), "Tur/1.txt", "now"});
  MatchRecorder recorder(machine, 10, [&text](const ScriptEvent& e) { text += formatScriptEvent(e) + "\n"; });
  const std::vector<std::string> played = playHotseatRound(recorder);

  const Recording recording = readRecording(text);
  ASSERT_EQ(recording.error, "");
  ASSERT_TRUE(recording.hasHeader);
  HeadlessPlatform replay(recording.header.seed);
  replay.setScript(recording.events);
  EXPECT_EQ(playHotseatRound(replay), played);

  // And the round as the simulator plays it from its own script is the same match.
  HeadlessPlatform scripted(10);
  scripted.setScript(round.events);
  EXPECT_EQ(playHotseatRound(scripted), played);
}

TEST(MatchRecorder, ABotMatchIsRecordedThroughTheBotsInputAndReplaysWithoutThem) {
  testing::InGameFolder folder;
  constexpr int kPasses = 700;
  HeadlessPlatform machine;
  machine.setScript({{1, ScriptEvent::Kind::Click, kButtonPlay, 0}});
  BotSetup sides;
  ASSERT_EQ(parseBotSides("1,2,3", sides), "");
  BotPlatform bots(machine, sides, 0);
  std::vector<ScriptEvent> events;
  MatchRecorder recorder(bots, 77, [&events](const ScriptEvent& e) { events.push_back(e); });
  ShellOptions options;
  options.maxPasses = kPasses;
  Game game(recorder);
  bots.attach(game);
  runGame(game, options);
  // The bots played: they clicked their turns open and walked, all as input.
  const auto presses = std::count_if(events.begin(), events.end(), [](const ScriptEvent& e) {
    return e.kind == ScriptEvent::Kind::Button && e.a == kMouseLeft && e.b == 1;
  });
  EXPECT_GE(presses, 3);

  HeadlessPlatform replay(77);
  replay.setScript(events);
  Game again(replay);
  runGame(again, options);
  EXPECT_EQ(dumpState(again, kPasses), dumpState(game, kPasses));
}

TEST(MatchRecorder, AnswersThePollsFromWhatItRecordedAndReadsTheMachineOncePerPass) {
  HeadlessPlatform machine;
  machine.setScript({{1, ScriptEvent::Kind::Select, 7, 0},  // a choice in the file list
                     {1, ScriptEvent::Kind::Key, kKeySpace, 1},
                     {1, ScriptEvent::Kind::Mouse, 10, 20},
                     {1, ScriptEvent::Kind::Button, kMouseLeft, 1},
                     {2, ScriptEvent::Kind::Mouse, 30, 40},
                     {2, ScriptEvent::Kind::Button, kMouseRight, 1},
                     {2, ScriptEvent::Kind::Button, kMouseLeft, 0},
                     {3, ScriptEvent::Kind::Close, 0, 0}});
  std::vector<std::string> lines;
  MatchRecorder recorder(machine, 1, [&lines](const ScriptEvent& e) {
    if (e.kind != ScriptEvent::Kind::Time) lines.push_back(formatScriptEvent(e));
  });
  EXPECT_EQ(recorder.waitWindowEvent(), kEventButton);
  EXPECT_EQ(recorder.lastControlId(), 7);
  EXPECT_EQ(recorder.eventKind(), kKindNone);
  recorder.pollKeyboard();
  recorder.pollMouse();
  EXPECT_TRUE(recorder.keyDown(kKeySpace));
  EXPECT_EQ(recorder.mouseX(), 10);
  // The busy wait takes the machine's release; the move and the right button
  // that came with it are written ahead, for the next pass, before the release.
  recorder.waitLeftButtonRelease();
  EXPECT_FALSE(recorder.mouseButton(kMouseLeft));
  EXPECT_EQ(recorder.mouseX(), 30);
  EXPECT_EQ(recorder.waitWindowEvent(), kEventNone);
  EXPECT_EQ(recorder.waitWindowEvent(), kEventClose);
  EXPECT_EQ(lines, (std::vector<std::string>{"1 select 7", "1 key 57 down", "1 mouse 10 20", "1 button left down",
                                             "2 mouse 30 40", "2 button right down", "2 button left up", "3 close"}));
}

// The recorder stands in front of the window in every real match: the
// services with a default body (the view the drawing passes cull to, the
// batch that decodes the images in parallel) must reach the machine too.
TEST(MatchRecorder, HandsTheViewBoundsAndTheLoadBatchOnToTheMachine) {
  HeadlessPlatform machine;
  MatchRecorder recorder(machine, 1, [](const ScriptEvent&) {});
  int left = 0, top = 0, right = 0, bottom = 0;
  recorder.spriteCornerBounds(left, top, right, bottom);
  int machineLeft = 1, machineTop = 1, machineRight = 1, machineBottom = 1;
  machine.spriteCornerBounds(machineLeft, machineTop, machineRight, machineBottom);
  EXPECT_EQ(std::vector<int>({left, top, right, bottom}),
            std::vector<int>({machineLeft, machineTop, machineRight, machineBottom}));
  EXPECT_FALSE(recorder.loadSprite(5, "no/such/picture.png", 0));
  recorder.beginLoadBatch();
  EXPECT_TRUE(recorder.loadSprite(5, "no/such/picture.png", 0));  // only queued
  recorder.endLoadBatch();
  EXPECT_EQ(machine.spriteWidth(5), 0);
}

TEST(RecordingHeader, IsReadBackAndRefusesWhatItCannotReplay) {
  const RecordingHeader header{std::string(gameVersion()), 18446744073709551615ull, levelHash("level"),
                               "/levels/a\nb.txt", "2026-12-18 20:01:02"};
  const std::string head = formatRecordingHeader(header);
  const Recording good = readRecording(head + "1 time 0\n3 click 3\n8 close 1\n9 close\n");
  ASSERT_EQ(good.error, "");
  ASSERT_EQ(good.events.size(), 4u);
  EXPECT_EQ(formatScriptEvent(good.events[2]), "8 close 1");  // the file window's close box
  EXPECT_EQ(formatScriptEvent(good.events[3]), "9 close");
  EXPECT_TRUE(good.hasHeader);
  EXPECT_EQ(good.header.seed, header.seed);
  EXPECT_EQ(good.header.levelHash, header.levelHash);
  EXPECT_EQ(good.header.levelFile, "/levels/a?b.txt");  // a newline cannot end the comment
  EXPECT_EQ(good.lastPass(), 9);
  EXPECT_EQ(replayRefusal(good.header, "level", "Tur/1.txt"), "");
  EXPECT_FALSE(readRecording("1 click 3\n").hasHeader);  // a plain script

  // Refusals name the line, or what differs.
  const auto firstLines = [&](int n) {
    std::string text;
    std::istringstream in(head);
    for (std::string line; n-- > 0 && std::getline(in, line);) text += line + "\n";
    return text;
  };
  struct Case {
    std::string text, error;
  } cases[] = {
      {firstLines(3), "line 4: the recording's header lacks its level"},
      {firstLines(1), "line 2: the recording's header lacks its version"},
      {"# dedaru recording 1\n# version 1\n# seed -4\n", "line 3: the seed \"-4\" is not a number"},
      {"# dedaru recording 1\n# version 1\n# seed 4\n# level XYZ\n",
       "line 4: the level hash \"XYZ\" is not 16 hex digits"},
      {head + "1 time 0\n12 jump\n", "line 8: unknown event \"jump\""},
      {head + "40 mouse 3\n", "line 7: \"mouse\" needs 2 value(s)"},
      {head + "\xff\xfe garbage\n", "line 7: frame \"\\xff\\xfe\" is not a number"},
      {head + "5 time -1\n", "line 7: time \"-1\" is not a number of milliseconds 0..2000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(readRecording(c.text).error, c.error) << c.text;

  RecordingHeader older = header;
  older.version = "0.0-old";
  EXPECT_EQ(replayRefusal(older, "level", "Tur/1.txt"),
            "the recording was made by version 0.0-old of the game, "
            "this is version " +
                std::string(gameVersion()));
  EXPECT_EQ(replayRefusal(header, "other", "Tur/1.txt"),
            "the recording was made on another level (\"/levels/a\\x0ab.txt\", hash " + levelHash("level") +
                "), the level \"Tur/1.txt\" has hash " + levelHash("other"));
}

TEST(RecordingHeader, TheReplayPlaysOnTheFirstLevelFileThatHoldsTheRecordedLevel) {
  const fs::path folder = scratchFolder("levels");
  std::ofstream(folder / "recorded.txt") << "level";
  std::ofstream(folder / "edited.txt") << "level, edited";
  const std::string recorded = (folder / "recorded.txt").string();
  const std::string edited = (folder / "edited.txt").string();
  const std::string missing = (folder / "missing.txt").string();
  const RecordingHeader header{std::string(gameVersion()), 1, levelHash("level"), recorded, "now"};
  std::string why;
  EXPECT_EQ(replayLevel(header, {missing, edited, recorded}, 1024, why), recorded);
  EXPECT_EQ(replayLevel(header, {edited}, 1024, why), "");
  EXPECT_NE(why.find("the level \"" + edited + "\" has hash " + levelHash("level, edited")), std::string::npos) << why;
  EXPECT_EQ(replayLevel(header, {missing}, 1024, why), "");
  EXPECT_EQ(why, "the level file \"" + missing + "\" cannot be used: it does not exist");
}

TEST(RecordingHeader, KeepsWhoPlayedEachSideForTheReplayAndOlderRecordingsShowPersons) {
  const fs::path folder = scratchFolder("seats");
  std::ofstream(folder / "level.txt") << "level";
  const std::string level = (folder / "level.txt").string();
  const RecordingHeader plain{std::string(gameVersion()), 7, levelHash("level"), level, "now"};
  const std::string older = formatRecordingHeader(plain);
  EXPECT_EQ(older.find("# seats"), std::string::npos);  // a hot-seat header is as it always was

  Seats played;
  played.set(1, Seat::ComputerStrong);
  played.set(3, Seat::ComputerEasy);
  RecordingHeader header = plain;
  header.seats = recordingSeats(played);
  const std::string head = formatRecordingHeader(header);
  EXPECT_NE(head.find("# seats computer-strong person computer-easy\n"), std::string::npos) << head;
  struct Case {
    std::string text;
    std::array<Seat, 3> seats;
  } cases[] = {
      {head, {Seat::ComputerStrong, Seat::Person, Seat::ComputerEasy}},
      {older, {Seat::Person, Seat::Person, Seat::Person}},
      {older + "# side-name 2 Лисы\n# seats remote person computer-strong\n",
       {Seat::Remote, Seat::Person, Seat::ComputerStrong}},
  };
  for (const Case& c : cases) {
    std::ofstream(folder / "match.dedaru-replay", std::ios::binary) << c.text << "1 click 3\n5 time 0\n";
    ReplaySource source;
    ASSERT_EQ(replaySourceOf((folder / "match.dedaru-replay").string(), level, "", source), "") << c.text;
    for (int side = 1; side <= 3; ++side) EXPECT_EQ(source.seats.of(side), c.seats[side - 1u]) << c.text << side;
    EXPECT_EQ(source.events.size(), 2u);
  }
  for (const std::string bad : {"# seats person person\n", "# seats person person robot\n",
                                "# seats person person person person\n", "# seats person  person person\n"})
    EXPECT_EQ(readRecording(older + bad).error.rfind("line 7: the seats \"", 0), 0u) << bad;
}

TEST(RecordingWriter, WritesTheHeaderAtOnceAndTheEventsAtEachFlush) {
  const ReplayFolder place{scratchFolder("writes"), fs::path("new") / "replays"};
  const fs::path folder = place.path();
  std::vector<std::string> complaints;
  {
    RecordingWriter writer;
    writer.setComplaint([&](const std::string& c) { complaints.push_back(c); });
    writer.add({0, ScriptEvent::Kind::Key, kKeySpace, 1});  // before the file is made: kept for it
    ASSERT_TRUE(writer.start(place, "2026-12-18_20-00-00", {"v", 1, levelHash(""), "l", "s"}));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(writer.path(), folder / "2026-12-18_20-00-00.dedaru-replay");
    EXPECT_EQ(readRecording(readText(writer.path())).events.size(), 1u);
    writer.add({3, ScriptEvent::Kind::Click, 3, 0});
    EXPECT_EQ(readRecording(readText(writer.path())).events.size(), 1u);  // not yet flushed
    writer.setFlushPeriod(std::chrono::seconds(0));
    writer.flushIfDue();
    EXPECT_EQ(readRecording(readText(writer.path())).events.size(), 2u);  // on disk before the end

    RecordingWriter second;  // the same second: a name of its own
    ASSERT_TRUE(second.start(place, "2026-12-18_20-00-00", {"v", 1, levelHash(""), "l", "s"}));
    EXPECT_EQ(second.path(), folder / "2026-12-18_20-00-00-2.dedaru-replay");
  }
  EXPECT_TRUE(complaints.empty());
}

TEST(RecordingWriter, AFolderThatCannotBeMadeOrAFullDiskIsSaidOnceAndPlayGoesOn) {
  const fs::path root = scratchFolder("unwritable");
  std::ofstream(root / "file") << "x";
  std::vector<std::string> complaints;
  RecordingWriter writer;
  writer.setComplaint([&](const std::string& c) { complaints.push_back(c); });
  EXPECT_FALSE(writer.start({root / "file", "replays"}, "stamp", {}));  // a file where the folder should be
  writer.add({1, ScriptEvent::Kind::Close, 0, 0});
  writer.flush();
  EXPECT_FALSE(writer.start({root / "file", "replays"}, "stamp", {}));
  ASSERT_EQ(complaints.size(), 1u);
  EXPECT_NE(complaints[0].find("not recorded: cannot make the folder"), std::string::npos) << complaints[0];
  EXPECT_NE(complaints[0].find("the game plays on"), std::string::npos);

  // A disk that fills up: writes past a size limit fail as on a full disk.
  complaints.clear();
  RecordingWriter full;
  full.setComplaint([&](const std::string& c) { complaints.push_back(c); });
  ASSERT_TRUE(full.start({root, "full"}, "stamp", {"v", 1, levelHash(""), "l", "s"}));
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  for (int pass = 1; pass <= 2000; ++pass) full.add({pass, ScriptEvent::Kind::Mouse, pass % 800, 7});
  full.flush();
  full.add({2001, ScriptEvent::Kind::Close, 0, 0});
  full.flush();
  full.finish();
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, oldHandler);
  ASSERT_EQ(complaints.size(), 1u);
  EXPECT_NE(complaints[0].find("cannot write"), std::string::npos) << complaints[0];
  EXPECT_FALSE(full.recording());
}

TEST(RecordingWriter, PruningKeepsTheNewestAndTouchesNothingElse) {
  const fs::path folder = scratchFolder("prune");
  for (int day = 1; day <= 28; ++day)
    for (const char* time : {"08-00-00", "21-30-00"}) {
      char name[64];
      std::snprintf(name, sizeof name, "2026-11-%02d_%s.dedaru-replay", day, time);
      std::ofstream(folder / name) << "# dedaru recording 1\n";
    }
  std::ofstream(folder / "notes.txt") << "mine";
  fs::create_directory(folder / "kept.dedaru-replay");  // a folder, not a recording
  pruneRecordings(folder, kRecordingsKept);
  int left = 0;
  for (const auto& entry : fs::directory_iterator(folder)) left += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(left, kRecordingsKept + 1);                                    // and notes.txt
  EXPECT_FALSE(fs::exists(folder / "2026-11-03_08-00-00.dedaru-replay"));  // the six oldest are gone
  EXPECT_TRUE(fs::exists(folder / "2026-11-04_08-00-00.dedaru-replay"));
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
  EXPECT_TRUE(fs::is_directory(folder / "kept.dedaru-replay"));
}

TEST(RecordingWriter, TheReplayFolderFollowsXdgDataHome) {
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  const char* data = std::getenv("XDG_DATA_HOME");
  const std::string savedData = data != nullptr ? data : "";
  setenv("HOME", "/home/p", 1);
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* folder;
  } cases[] = {{"/data", "/data/dedaru/replays"},
               {nullptr, "/home/p/.local/share/dedaru/replays"},
               {"", "/home/p/.local/share/dedaru/replays"},
               {"relative/path", "/home/p/.local/share/dedaru/replays"}};
  for (const Case& c : cases) {
    if (c.xdg != nullptr)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(replayFolder().path(), fs::path(c.folder)) << (c.xdg != nullptr ? c.xdg : "unset");
  }
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(replayFolder().path(), fs::path());
  setenv("HOME", home.c_str(), 1);
  if (data != nullptr) setenv("XDG_DATA_HOME", savedData.c_str(), 1);
}

// The viewer over a headless screen: every wait the viewer makes is one pass
// of the screen's script (the watcher's keys) and moves its clock on.
struct ViewerRig {
  explicit ViewerRig(std::vector<ScriptEvent> recording) : viewer(screen, 1, std::move(recording)) {
    screen.setPassLimit(2000);  // a viewer that never left would end here
    viewer.setFrameRate(50);    // 20 ms a pass at 1x
  }
  // The watcher taps a key: down at the screen's next pass, up at the one after.
  void tap(int code) {
    screen.setScript({{screen.passes() + 1, ScriptEvent::Kind::Key, code, 1},
                      {screen.passes() + 2, ScriptEvent::Kind::Key, code, 0}});
  }
  // Runs game passes, each presenting a frame; false when the viewer left.
  bool run(int passes) {
    for (int i = 0; i < passes; ++i) {
      if (viewer.waitWindowEvent() == kEventClose) return false;
      viewer.flipBuffers();
    }
    return true;
  }
  HeadlessPlatform screen;
  ReplayViewer viewer;
};

TEST(ReplayViewer, KeepsTheRecordedPaceAtEverySpeed) {
  ViewerRig rig({{1, ScriptEvent::Kind::Time, 0, 0},
                 {30, ScriptEvent::Kind::Time, 1000, 0},  // a pause of 420 ms before pass 30
                 {900, ScriptEvent::Kind::Close, 0, 0}});
  ASSERT_TRUE(rig.run(11));
  EXPECT_EQ(rig.screen.ticks(), 200.0);  // pass 11 began 200 ms in
  ASSERT_TRUE(rig.run(19));
  EXPECT_EQ(rig.screen.ticks(), 1000.0);  // the recorded pause kept

  rig.tap(13);  // + twice: 4x
  ASSERT_TRUE(rig.run(5));
  rig.tap(78);
  ASSERT_TRUE(rig.run(5));
  EXPECT_EQ(rig.viewer.speed(), 4.0);
  double start = rig.screen.ticks();
  ASSERT_TRUE(rig.run(40));
  EXPECT_EQ(rig.screen.ticks() - start, 200.0);  // 40 passes of 20 ms at 4x

  for (int i = 0; i < 6; ++i) {  // - six times: down to 1/4x, and no lower
    rig.tap(i % 2 == 0 ? 12 : 74);
    ASSERT_TRUE(rig.run(2));
  }
  EXPECT_EQ(rig.viewer.speed(), 0.25);
  start = rig.screen.ticks();
  ASSERT_TRUE(rig.run(10));
  EXPECT_EQ(rig.screen.ticks() - start, 800.0);
}

TEST(ReplayViewer, SpacePausesRightStepsOneFrameEscLeaves) {
  ViewerRig rig({{1, ScriptEvent::Kind::Time, 0, 0}, {900, ScriptEvent::Kind::Close, 0, 0}});
  ASSERT_TRUE(rig.run(10));
  const int s = rig.screen.passes();
  // The watcher: Space, then Right twice, then Space again, a few passes apart.
  rig.screen.setScript({{s + 1, ScriptEvent::Kind::Key, kKeySpace, 1},
                        {s + 2, ScriptEvent::Kind::Key, kKeySpace, 0},
                        {s + 10, ScriptEvent::Kind::Key, kKeyRight, 1},
                        {s + 11, ScriptEvent::Kind::Key, kKeyRight, 0},
                        {s + 20, ScriptEvent::Kind::Key, kKeyRight, 1},
                        {s + 21, ScriptEvent::Kind::Key, kKeyRight, 0},
                        {s + 30, ScriptEvent::Kind::Key, kKeySpace, 1},
                        {s + 31, ScriptEvent::Kind::Key, kKeySpace, 0},
                        {s + 40, ScriptEvent::Kind::Key, kKeyEsc, 1}});
  std::vector<int> began;  // the screen pass at which each game pass began
  while (rig.run(1)) began.push_back(rig.screen.passes());
  // Space came while the next pass was awaited: it waits for the steps.
  ASSERT_EQ(began.size(), 11u);
  EXPECT_EQ(began[0], s + 10);  // one frame per Right
  EXPECT_EQ(began[1], s + 20);
  EXPECT_EQ(began[2], s + 31);  // played on after Space, one pass later at 1x
  EXPECT_EQ(began.back(), s + 39);
  EXPECT_EQ(rig.screen.passes(), s + 40);  // Esc left at once
}

TEST(ReplayViewer, HoldsTheLastPictureOfABrokenOffRecordingUntilEsc) {
  ViewerRig rig({{1, ScriptEvent::Kind::Time, 0, 0}, {5, ScriptEvent::Kind::Key, kKeySpace, 1}});
  ASSERT_TRUE(rig.run(5));
  const int flips = rig.screen.flips();
  rig.screen.setScript({{rig.screen.passes() + 30, ScriptEvent::Kind::Key, kKeyEsc, 1}});
  EXPECT_EQ(rig.viewer.waitWindowEvent(), kEventClose);
  EXPECT_EQ(rig.screen.flips(), flips);
  EXPECT_EQ(rig.viewer.passes(), 5);
  EXPECT_GE(rig.screen.passes(), 30);
}

}  // namespace
}  // namespace dedaru
