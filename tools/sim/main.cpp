// dedaru-sim: the game's own start-up, main loop and frame schedule on the
// headless platform, with scripted input, a fixed seed, state dumps,
// screenshots and frame timings.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "bots/bot_platform.h"
#include "bots/match_tally.h"
#include "editor/editor.h"
#include "frontend/match_setup.h"
#include "network.h"
#include "options.h"
#include "platform/build_info.h"
#include "platform/files/safe_file.h"
#include "platform/files/shown_text.h"
#include "platform/headless_platform.h"
#include "platform/render/software_renderer.h"
#include "platform/translation.h"
#include "replay/match_recorder.h"
#include "replay/recording.h"
#include "shell/game_folder.h"
#include "shell/match_session.h"
#include "shell/shell.h"
#include "shell/state_dump.h"
#include "soak.h"
#include "world/object_types.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace dedaru::sim {

namespace {

constexpr int kExitOptions = 2;
constexpr int kExitOutput = 3;
constexpr int kExitSoak = 4;
constexpr int kExitNetwork = 6;

using Clock = std::chrono::steady_clock;

// The headless platform with two hooks: the real time each pass's frame
// starts (after its event wait), and a copy of the last picture presented,
// since the frame clears the surface right after presenting it.
class SimPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;

  bool keepPresented = false;
  Clock::time_point passStart{};
  bool frameRan = false;
  std::vector<std::uint32_t> presented;

  // A soak's random input, made one pass at a time so that no script grows.
  SoakInput* soak = nullptr;
  const Game* game = nullptr;

  int waitWindowEvent() override {
    if (soak != nullptr && game != nullptr) setScript(soak->eventsFor(passes() + 1, *game));
    const int event = HeadlessPlatform::waitWindowEvent();
    passStart = Clock::now();
    frameRan = false;
    return event;
  }
  // A soak plays millions of sounds: they are not recorded.
  void playSound(int id, int flags) override {
    if (soak == nullptr) HeadlessPlatform::playSound(id, flags);
  }
  void flipBuffers() override {
    HeadlessPlatform::flipBuffers();
    frameRan = true;
    if (keepPresented) {
      // The copy is the simulator's own work: it is kept out of the frame's time.
      const Clock::time_point start = Clock::now();
      const std::uint32_t* pixels = renderer().pixels();
      presented.assign(pixels, pixels + SoftwareRenderer::kWidth * SoftwareRenderer::kHeight);
      passStart += Clock::now() - start;
    }
  }

  // Writes the presented picture (the surface itself before anything was presented).
  bool writePresented(const std::string& path) {
    if (presented.empty()) return writeScreenshot(path);
    std::uint32_t* pixels = renderer().pixels();
    std::vector<std::uint32_t> live(pixels, pixels + presented.size());
    std::copy(presented.begin(), presented.end(), pixels);
    const bool ok = writeScreenshot(path);
    std::copy(live.begin(), live.end(), pixels);
    return ok;
  }
};

// Whether files can be made in `folder`: tried with a probe file, since
// permission bits alone do not tell (root, read-only mounts).
std::string folderWriteProblem(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return error.message();
  const fs::path probe = folder / (".dedaru-sim-probe-" + std::to_string(getpid()));
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return {};
}

// A scratch game folder: the asset folders linked from `gameFolder`, and
// Tur/1.txt a copy of the level's bytes. Removed (links only, not their targets) at the end.
class ScratchFolder {
 public:
  ~ScratchFolder() {
    if (!path_.empty()) {
      std::error_code error;
      fs::remove_all(path_, error);
    }
  }
  std::string create(const fs::path& gameFolder, const std::vector<std::uint8_t>& level) {
    std::string pattern = (fs::temp_directory_path() / "dedaru-sim-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::string("cannot make a scratch folder: ") + std::strerror(errno);
    path_ = pattern;
    std::error_code error;
    for (const char* name : {"gfx", "sprite", "weapon", "harak", "fon", "music"})
      if (fs::exists(gameFolder / name, error)) fs::create_directory_symlink(gameFolder / name, path_ / name, error);
    fs::create_directory(path_ / "Tur", error);
    // The bytes that were checked, never the name again: it may have changed since.
    std::ofstream copy(path_ / "Tur" / "1.txt", std::ios::binary);
    copy.write(reinterpret_cast<const char*>(level.data()), static_cast<std::streamsize>(level.size()));
    copy.close();
    if (!copy) return "cannot copy the level into \"" + path_.string() + "\"";
    return {};
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Camera offsets that show the level from its left to its right edge and top to bottom.
struct LevelExtent {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

LevelExtent measure(const Game& game) {
  LevelExtent e;
  bool first = true;
  for (const WorldObject& o : game.world) {
    // The background layers reach beyond the playing field.
    const ExtraPass layer = objectType(o.type).extraPass;
    if (layer == ExtraPass::kFarLayer || layer == ExtraPass::kNearLayer) continue;
    if (first) {
      e.minX = e.maxX = o.x;
      e.minY = e.maxY = o.y;
      first = false;
    }
    e.minX = std::min<int>(e.minX, o.x);
    e.maxX = std::max<int>(e.maxX, o.x);
    e.minY = std::min<int>(e.minY, o.y);
    e.maxY = std::max<int>(e.maxY, o.y);
  }
  return e;
}

// Pass k of n: left and right every 200 passes, from the top down to the bottom.
void sweepCamera(Game& game, const LevelExtent& e, long long pass, long long passes) {
  const int rightmost = std::max(-e.minX, -(e.maxX + 96 - game.screenWidth));
  const int bottom = std::max(-e.minY, -(e.maxY + 96 - game.screenHeight));
  const long long phase = pass % 200;
  const double across = phase <= 100 ? phase / 100.0 : (200 - phase) / 100.0;
  const double down = passes > 0 ? std::min(1.0, static_cast<double>(pass) / static_cast<double>(passes)) : 1.0;
  game.cameraX = static_cast<int>(-e.minX + (rightmost + e.minX) * across);
  game.cameraY = static_cast<int>(-e.minY + (bottom + e.minY) * down);
}

// One JSON line: the winner, the turns and frames, and each side's figures.
// `seed` is the seed the match played: the one given, else a recording's own.
bool writeMatchReport(const std::string& path, const Options& options, std::uint64_t seed, const MatchTally& tally,
                      int passes, const BotPlatform* bots) {
  std::ostringstream out;
  out << "{\"seed\":" << seed << ",\"winner\":" << tally.winner() << ",\"turns\":" << tally.turns()
      << ",\"frames\":" << passes << ",\"sides\":[";
  for (int id = 1; id <= 3; ++id) {
    const SideTally& s = tally.side(id);
    const BotBrain* brain = nullptr;
    if (bots)
      for (const auto& b : bots->brains())
        if (b->side() == id) brain = b.get();
    int commands = 0, refusals = 0, longestRun = 0, idleWithShot = 0, idle = 0, botTurns = 0, heals = 0, blocks = 0;
    if (brain)
      for (const BotTurnRecord& r : brain->turns()) {
        ++botTurns;
        commands += r.commands;
        heals += r.heals;
        blocks += r.blocks;
        refusals += r.refusals;
        longestRun = std::max(longestRun, r.longestRefusalRun);
        if (r.shotPossible && r.commands == 0 && !r.moved) ++idleWithShot;
        if (r.enemyReachable && r.commands == 0 && !r.moved) ++idle;
      }
    out << (id > 1 ? "," : "") << "{\"side\":" << id << ",\"player\":\"" << botLevelName(options.bots.of(id))
        << "\",\"alive\":" << (s.alive ? "true" : "false") << ",\"shots\":" << s.shots << ",\"hits\":" << s.hits
        << ",\"damage\":" << s.damage << ",\"ownTurnDeaths\":" << s.ownTurnDeaths << ",\"botTurns\":" << botTurns
        << ",\"commands\":" << commands << ",\"refusals\":" << refusals << ",\"longestRefusalRun\":" << longestRun
        << ",\"idleTurnsWithShot\":" << idleWithShot << ",\"idleTurns\":" << idle
        << ",\"longestTurnFrames\":" << s.longestTurnFrames << ",\"heals\":" << heals << ",\"blocks\":" << blocks
        << "}";
  }
  out << "]}\n";
  std::ofstream file(path, std::ios::binary);
  file << out.str();
  return static_cast<bool>(file);
}

// The window's flow on the headless platform: each match gets the computer's
// sides its setup names and a recorder that keeps its input in memory (for
// "Повтор"); the session report says what each match was and how it ended.
class SimHost : public MatchHost {
 public:
  SimHost(SimPlatform& platform, std::uint64_t seed, std::FILE* report, PassObserver afterPass,
          std::function<void()> panelShown)
      : platform_(platform),
        seed_(seed),
        report_(report),
        afterPass_(std::move(afterPass)),
        panelShown_(std::move(panelShown)) {}

  Platform& machine() override { return platform_; }
  // The first match plays the seed given, each later one the next seed.
  std::uint64_t newSeed() override { return seed_ + seeds_++; }
  Platform& matchPlatform(Platform& firstClick, const MatchSetup& setup, std::uint64_t seed) override {
    recorder_.reset();
    bots_.reset();
    events_.clear();
    const BotSetup bots = botsOf(setup.seats);
    Platform* input = &firstClick;
    if (bots.any()) {
      bots_ = std::make_unique<BotPlatform>(firstClick, bots, seed);
      input = bots_.get();
    }
    recorder_ =
        std::make_unique<MatchRecorder>(*input, seed, [this](const ScriptEvent& event) { events_.push_back(event); });
    if (report_ != nullptr) {
      std::fprintf(report_, "{\"match\":\"started\",\"seed\":%llu,\"level\":\"%s\",\"seats\":[",
                   static_cast<unsigned long long>(seed), fs::path(setup.levelFile).filename().c_str());
      for (int side = 1; side <= 3; ++side)
        std::fprintf(report_, "%s\"%s\"", side > 1 ? "," : "", seatCode(setup.seats.of(side)));
      std::fprintf(report_, "],\"turnSeconds\":%d,\"ownSpawnBlocks\":%s}\n", setup.turnSeconds,
                   setup.ownSpawnBlocks ? "true" : "false");
    }
    return *recorder_;
  }
  void matchStarted(Game& game) override {
    if (bots_) bots_->attach(game);
    last_ = &game;
  }
  void afterPass(Game& game, int pass) override {
    if (afterPass_) afterPass_(game, pass);
  }
  void panelShown() override {
    if (panelShown_) panelShown_();
  }
  void matchEnded(Game& game, const MatchResults& results) override {
    if (recorder_) recorder_->markEnd();
    finalDump = dumpState(game, platform_.passes());
    if (report_ == nullptr) return;
    std::fprintf(report_, "{\"match\":\"ended\",\"winner\":%d,\"passes\":%d,\"sides\":[", results.winner(),
                 recorder_ ? recorder_->passes() : 0);
    for (int id = 1; id <= 3; ++id) {
      const SideResult s = results.side(id);
      std::fprintf(report_,
                   "%s{\"side\":%d,\"turns\":%d,\"shots\":%d,\"hits\":%d,\"damageDealt\":%d,\"damageTaken\":%d,"
                   "\"kills\":%d,\"experience\":%d,\"level\":%d,\"alive\":%s}",
                   id > 1 ? "," : "", id, s.turns, s.shots, s.hits, s.damageDealt, s.damageTaken, s.kills, s.experience,
                   s.level, s.alive ? "true" : "false");
    }
    std::fprintf(report_, "]}\n");
  }
  std::vector<ScriptEvent> lastMatchInput() override { return events_; }

  std::string finalDump;  // the state at the end of the last match

 private:
  static const char* seatCode(Seat seat) {
    switch (seat) {
      case Seat::Person:
        return "person";
      case Seat::ComputerStrong:
        return "strong";
      case Seat::ComputerEasy:
        return "easy";
      case Seat::Remote:
        return "remote";
    }
    return "";
  }

  SimPlatform& platform_;
  std::uint64_t seed_;
  std::uint64_t seeds_ = 0;
  std::FILE* report_;
  PassObserver afterPass_;
  std::function<void()> panelShown_;
  std::unique_ptr<BotPlatform> bots_;
  std::unique_ptr<MatchRecorder> recorder_;
  std::vector<ScriptEvent> events_;
  const Game* last_ = nullptr;
};

int run(const Options& options) {
  chooseLanguage(options.language);
  std::error_code error;
  const fs::path startFolder = fs::current_path(error);
  const fs::path gameFolder = options.dir.empty() ? findGameFolder() : fs::absolute(options.dir, error);
  if (!fs::is_directory(gameFolder, error)) {
    std::fprintf(stderr, "dedaru-sim: game folder \"%s\" does not exist\n", gameFolder.c_str());
    return kExitOptions;
  }
  auto resolve = [&](const std::string& p) { return p.empty() ? fs::path() : fs::absolute(startFolder / p, error); };
  const fs::path dumpPath = resolve(options.dump);
  const fs::path shotFolder = resolve(options.screenshotDir);

  std::vector<ScriptEvent> script;
  std::uint64_t seed = options.seed;
  int frames = options.frames;
  std::optional<RecordingHeader> recorded;
  if (!options.input.empty()) {
    std::string problem;
    Recording parsed = readRecordingFile(resolve(options.input).string(), problem);
    if (!problem.empty()) {
      std::fprintf(stderr, "dedaru-sim: cannot read the input script \"%s\": %s\n", escapedText(options.input).c_str(),
                   problem.c_str());
      return kExitOptions;
    }
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "dedaru-sim: %s: %s\n", escapedText(options.input).c_str(), parsed.error.c_str());
      return kExitOptions;
    }
    if (!parsed.notice.empty()) std::fprintf(stderr, "dedaru-sim: %s\n", parsed.notice.c_str());
    if (parsed.hasHeader) {
      recorded = parsed.header;
      if (!options.seedGiven) seed = parsed.header.seed;
      if (!options.framesGiven) frames = parsed.lastPass();
    }
    script = std::move(parsed.events);
  }
  if (options.play) {
    ScriptEvent play;
    play.pass = 1;
    play.kind = ScriptEvent::Kind::Click;
    play.a = kButtonPlay;
    script.insert(script.begin(), play);
  }

  // A recording plays on the level given, else on the folder's own or the
  // one the recording names, whichever holds the recorded level.
  fs::path levelPath = resolve(options.level);
  if (recorded) {
    std::vector<std::string> candidates{levelPath.string()};
    if (levelPath.empty()) candidates = {(gameFolder / kLevelFile).string(), recorded->levelFile};
    std::string why;
    const std::string level = replayLevel(*recorded, candidates, kLargestLevelFile, why);
    if (level.empty()) {
      std::fprintf(stderr, "dedaru-sim: %s: %s\n", escapedText(options.input).c_str(), why.c_str());
      return kExitOptions;
    }
    if (levelPath.empty() && level != candidates[0]) levelPath = level;  // the one the recording names
  }

  ScratchFolder scratch;
  fs::path runFolder = gameFolder;
  // The editor always works on a copy: a script's Ctrl+S must not change the real level.
  std::string levelName;  // the level as the player named it, for the game's messages
  if (!levelPath.empty() || options.editor) {
    const fs::path level = levelPath.empty() ? gameFolder / "Tur" / "1.txt" : levelPath;
    levelName = options.level.empty() ? level.string() : options.level;
    // Read once, at most a level's size: the copy is made of these bytes.
    std::vector<std::uint8_t> bytes;
    if (const std::string problem = readWholeFile(level, bytes); !problem.empty()) {
      std::fprintf(stderr, "dedaru-sim: cannot play the level file \"%s\": %s\n", escapedText(levelName).c_str(),
                   problem.c_str());
      return kExitOptions;
    }
    if (const std::string problem = scratch.create(gameFolder, bytes); !problem.empty()) {
      std::fprintf(stderr, "dedaru-sim: %s\n", problem.c_str());
      return kExitOutput;
    }
    runFolder = scratch.path();
  }

  const fs::path finalDumpPath = resolve(options.finalDump);
  Options netOptions = options;
  netOptions.record = resolve(options.record).string();
  netOptions.netReport = resolve(options.netReport).string();

  std::FILE* dump = nullptr;
  if (!dumpPath.empty()) {
    dump = std::fopen(dumpPath.c_str(), "wb");
    if (!dump) {
      std::fprintf(stderr, "dedaru-sim: cannot write \"%s\": %s\n", dumpPath.c_str(), std::strerror(errno));
      return kExitOutput;
    }
  }
  // Checked before the run, which may be long, and named.
  if (!shotFolder.empty()) {
    if (const std::string problem = folderWriteProblem(shotFolder); !problem.empty()) {
      std::fprintf(stderr, "dedaru-sim: cannot write screenshots into \"%s\": %s\n", shotFolder.c_str(),
                   problem.c_str());
      return kExitOutput;
    }
  }

  fs::current_path(runFolder, error);
  if (error) {
    std::fprintf(stderr, "dedaru-sim: cannot enter \"%s\": %s\n", runFolder.c_str(), error.message().c_str());
    return kExitOptions;
  }

  SimPlatform platform(seed);
  platform.keepPresented = !shotFolder.empty();
  platform.setScript(std::move(script));
  const int passes = options.soakFrames > 0 ? options.soakFrames : frames;
  platform.setPassLimit(passes);
  // With bots the game polls them first; they pass the rest to the platform.
  std::unique_ptr<BotPlatform> bots;
  // A host keeps an idle computer player for each side others may claim: it
  // plays a side whose player is gone, until they are back.
  BotSetup botSides = options.bots;
  const std::uint8_t standInSides = options.host ? claimableSides(options) : 0;
  for (int side = 1; side <= 3; ++side)
    if (standInSides & (1u << side)) botSides.level[static_cast<std::size_t>(side)] = BotLevel::Strong;
  if (botSides.any()) {
    bots = std::make_unique<BotPlatform>(platform, botSides, options.seed);
    bots->recordInput(!options.recordBotInput.empty());
    for (int side = 1; side <= 3; ++side)
      if (standInSides & (1u << side)) bots->setPlaying(side, false);
  }
  Platform& machine = bots ? static_cast<Platform&>(*bots) : platform;
  // A network match: the session stands between the game and this process's
  // input, which it reads only in the passes this process plays.
  std::unique_ptr<SimNetwork> network;
  if (options.network()) {
    network = std::make_unique<SimNetwork>();
    if (const std::string problem = network->start(netOptions, machine, (runFolder / kLevelFile).string());
        !problem.empty()) {
      fs::current_path(startFolder, error);
      std::fprintf(stderr, "dedaru-sim: %s\n", problem.c_str());
      return kExitNetwork;
    }
  }
  Game game(network ? static_cast<Platform&>(network->session()) : machine);
  game.drawing = !options.noDraw;
  game.seats = seatsOf(options.bots);  // the banner and the board name the computer's sides
  if (recorded) {                      // a recording's optional rules, and who played it
    if (!options.bots.any()) game.seats = recordedSeats(*recorded);
    game.rules.turnFrameLimit = recorded->turnSeconds * kFramesPerSecond;
    game.rules.ownSpawnBlocks = recorded->ownSpawnBlocks;
    game.rules.sideNames = recorded->sideNames;
  }
  if (bots) bots->attach(game);
  if (network) {
    network->attach(game);
    network->session().onStandIn([&bots, standInSides](std::uint8_t sides) {
      for (int side = 1; side <= 3; ++side)
        if (bots && (standInSides & (1u << side))) bots->setPlaying(side, (sides & (1u << side)) != 0);
    });
  }
  // Passes as the game counts them (the session's in a network match, where
  // this process's own platform sees only the passes it plays).
  const auto passCount = [&] { return network ? network->session().passes() : platform.passes(); };
  MatchTally tally;
  int passesRun = 0;
  SoakInput soakInput(options.seed);
  SoakMonitor soakMonitor{SoakLimits{}};
  if (options.soakFrames > 0) {
    platform.soak = &soakInput;
    platform.game = &game;
  }

  bool outputFailed = false;
  std::vector<double> frameMs;
  LevelExtent extent;
  ShellOptions shell;
  shell.maxPasses = passes;
  shell.levelName = levelName;
  // A long replay says how far it has come, every few seconds, on standard error.
  Clock::time_point lastProgress = Clock::now();
  shell.afterPass = [&](Game& g, int loopPass) {
    const Clock::time_point end = Clock::now();
    if (recorded && end - lastProgress >= std::chrono::seconds(5)) {
      lastProgress = end;
      std::fprintf(stderr, "dedaru-sim: pass %d of %d\n", platform.passes(), passes);
    }
    // Pass k is the k-th return of the event wait, as the input script counts
    // (the settings window's waits count too, so this can run ahead of loopPass).
    const int pass = loopPass == 0 ? 0 : passCount();
    passesRun = pass;
    if (network) network->afterPass(g, pass);
    tally.observe(g);
    if ((options.endWhenWon && tally.over()) || (options.maxTurns > 0 && tally.turns() > options.maxTurns))
      g.quitFlag = 1;
    // Kept only for --bench: eight bytes a pass would otherwise pile up over a long soak.
    // A frame that draws nothing presents nothing: then every pass counts.
    if (options.bench && pass > 0 && (platform.frameRan || options.noDraw))
      frameMs.push_back(std::chrono::duration<double, std::milli>(end - platform.passStart).count());
    if (dump && options.dumpFrames.contains(pass)) {
      const std::string line = dumpState(g, pass) + "\n";
      if (std::fwrite(line.data(), 1, line.size(), dump) != line.size()) outputFailed = true;
    }
    if (!shotFolder.empty() && options.shotFrames.contains(pass)) {
      char name[32];
      std::snprintf(name, sizeof name, "frame_%06d.png", pass);
      const fs::path shot = shotFolder / name;
      if (!platform.writePresented(shot.string())) {
        if (!outputFailed) std::fprintf(stderr, "dedaru-sim: cannot write \"%s\"\n", shot.c_str());
        outputFailed = true;
      }
    }
    if (pass == 0) {
      extent = measure(g);
      // The sides' chosen weapon slots, read by the side display at each turn's start.
      for (const auto& [sideId, slot] : options.weaponSlots)
        if (Side* side = g.findSide(sideId)) side->selectedSlotOffset = static_cast<i16>(32 * slot);
    }
    if (options.soakFrames > 0) {
      soakInput.chooseWeapons(g);
      if (soakInput.nextMatchDue(g)) {
        if (!startNextMatch(g)) platform.setPassLimit(platform.passes());
        soakMonitor.matchStarted();
      }
      // A failed check ends the run at the next wait.
      if (pass > 0 && pass % options.soakCheckEvery == 0 && !soakMonitor.check(g, pass))
        platform.setPassLimit(platform.passes());
    }
    // The camera for the next pass.
    if (options.camera) {
      g.cameraX = options.camera->first;
      g.cameraY = options.camera->second;
    } else if (options.sweep) {
      sweepCamera(g, extent, pass + 1, passes);
    }
  };
  int status = 0;
  std::optional<std::string> sessionDump;
  if (options.frontEnd) {
    std::FILE* report = nullptr;
    if (!options.sessionReport.empty()) {
      report = std::fopen(resolve(options.sessionReport).c_str(), "wb");
      if (report == nullptr) {
        std::fprintf(stderr, "dedaru-sim: cannot write \"%s\": %s\n", options.sessionReport.c_str(),
                     std::strerror(errno));
        return kExitOutput;
      }
    }
    // A panel's picture is photographed at the pass it was shown before.
    const auto photographPanel = [&] {
      const int pass = platform.passes();
      if (shotFolder.empty() || !options.shotFrames.contains(pass)) return;
      char name[32];
      std::snprintf(name, sizeof name, "frame_%06d.png", pass);
      if (!platform.writePresented((shotFolder / name).string())) outputFailed = true;
    };
    SimHost host(platform, seed, report, shell.afterPass, photographPanel);
    SessionOptions session;
    session.setup.levelFile = levelPath.empty() ? std::string() : (runFolder / "Tur" / "1.txt").string();
    session.setup.seats = seatsOf(options.bots);
    session.gameFolder = runFolder.string();
    status = runSession(host, session);
    if (report != nullptr && std::fclose(report) != 0) outputFailed = true;
    sessionDump = host.finalDump;
  } else if (options.editor) {
    editor::Editor editor(game);
    editor.launch = [](const std::string&) { return std::string("the simulator starts no game"); };
    status = editor::runEditor(editor, "Tur/1.txt", options.frames, [&](int pass) { shell.afterPass(game, pass); });
  } else {
    status = runGame(game, shell);
  }
  if (network) {
    const int netStatus = network->finish(game);
    if (status == 0) status = netStatus;
  }
  fs::current_path(startFolder, error);
  if (dump && std::fclose(dump) != 0) outputFailed = true;
  if (!finalDumpPath.empty()) {
    std::FILE* out = std::fopen(finalDumpPath.c_str(), "wb");
    const std::string line = (sessionDump ? *sessionDump : dumpState(game, passCount())) + "\n";
    if (out == nullptr || std::fwrite(line.data(), 1, line.size(), out) != line.size()) outputFailed = true;
    if (out != nullptr && std::fclose(out) != 0) outputFailed = true;
  }

  if (!options.matchReport.empty() &&
      !writeMatchReport(resolve(options.matchReport).string(), options, seed, tally, passesRun, bots.get()))
    outputFailed = true;
  if (!options.recordBotInput.empty() && bots) {
    std::ofstream out(resolve(options.recordBotInput), std::ios::binary);
    out << "# The bots' input of a match (dedaru-sim --seed " << options.seed << ")\n" << bots->recordedInput();
    if (!out) outputFailed = true;
  }

  if (options.soakFrames > 0) {
    soakMonitor.check(game, platform.passes());
    soakMonitor.report(stdout, platform.passes());
    if (!soakMonitor.fault().empty()) {
      std::fprintf(stderr, "dedaru-sim: the soak failed %s\n", soakMonitor.fault().c_str());
      if (status == 0) return kExitSoak;
    }
  }
  if (options.bench) {
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty()      ? 0.0
                          : sorted.size() % 2 ? sorted[sorted.size() / 2]
                                              : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2.0;
    const double worst = sorted.empty() ? 0.0 : sorted.back();
    double total = 0.0;
    for (double ms : sorted) total += ms;
    const double perSecond = total > 0.0 ? 1000.0 * static_cast<double>(sorted.size()) / total : 0.0;
    std::printf("frames run: %zu\nmedian ms per frame: %.3f\nworst ms per frame: %.3f\nframes per second: %.0f\n",
                sorted.size(), median, worst, perSecond);
  }
  if (outputFailed) {
    std::fprintf(stderr, "dedaru-sim: an output file could not be written\n");
    return status != 0 ? status : kExitOutput;
  }
  return status;
}

}  // namespace

}  // namespace dedaru::sim

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const dedaru::sim::Options options = dedaru::sim::parseOptions(args, error);
  if (!error.empty()) {
    std::fprintf(stderr, "dedaru-sim: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(dedaru::sim::kHelpText, stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(dedaru::versionText("dedaru-sim").c_str(), stdout);
    return 0;
  }
  return dedaru::sim::run(options);
}
