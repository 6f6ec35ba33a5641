// dedaru: the game on the desktop. One optional argument plays another level
// file; `--bots` lets the computer play sides; every match is recorded, and
// --replay watches a recording again.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bots/bot_platform.h"
#include "frontend/chat_link.h"
#include "frontend/chat_overlay.h"
#include "frontend/recordings_list.h"
#include "frontend/results_panel.h"
#include "frontend/settings_file.h"
#include "platform/build_info.h"
#include "platform/files/shown_text.h"
#include "platform/render/software_renderer.h"
#include "platform/renderer_backed_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/translation.h"
#include "replay/match_recorder.h"
#include "replay/recording_writer.h"
#include "replay/replay_viewer.h"
#include "shell/command_line.h"
#include "shell/game_folder.h"
#include "shell/match_session.h"
#include "shell/net_window.h"
#include "shell/shell.h"
#include "shell/state_dump.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace dedaru {

namespace {

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         (static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 17);
}

// The game folder's own level as a full path (it is opened relative to the folder).
std::string folderLevel() {
  std::error_code error;
  return fs::absolute(kLevelFile, error).string();
}

std::string levelBytes(const std::string& path) {
  std::string bytes;
  readWholeFile(path, bytes, kLargestLevelFile);
  return bytes;
}

void writeFinalDump(const fs::path& path, const Game& game, int passes) {
  if (path.empty()) return;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  const std::string line = dumpState(game, passes) + "\n";
  bool written = out != nullptr && std::fwrite(line.data(), 1, line.size(), out) == line.size();
  if (out != nullptr && std::fclose(out) != 0) written = false;
  if (!written) std::fprintf(stderr, "dedaru: cannot write the final dump \"%s\"\n", path.c_str());
}

// The whole reason on standard error; the box says in a few words of the
// player's language what is wrong. Both escaped: a recording's or a file's
// name may hold control characters.
int refuse(Platform& platform, const fs::path& file, const std::string& reason, const std::string& shortReason) {
  std::fprintf(stderr, "dedaru: %s\n", escapedText(reason).c_str());
  platform.messageBox(tr("Ошибка"), std::string(tr("Запись не воспроизвести:")) + " \"" +
                                        shownToken(file.filename().string()) + "\"\n" + shortReason);
  return 1;
}

// Plays the recording on `level` when given, else on the level the recording
// names, else on the game folder's own, whichever holds the recorded level.
int watch(const fs::path& file, const std::string& level, const fs::path& finalDump) {
  auto window = createSdlPlatform();
  std::string problem;
  Recording recording = readRecordingFile(file.string(), problem);
  if (!problem.empty())
    return refuse(*window, file, "cannot read the recording \"" + file.string() + "\": " + problem,
                  tr("файл не прочесть."));
  std::vector<std::string> candidates{level};
  if (level.empty()) candidates = {recording.header.levelFile, folderLevel()};
  const ReplayDecision decision = decideReplay(recording, candidates, kLargestLevelFile);
  if (!decision.refusal.empty())
    return refuse(*window, file, "the recording \"" + file.string() + "\" cannot be replayed: " + decision.refusal,
                  shownReplayRefusal(decision, recording));
  if (!recording.notice.empty()) std::fprintf(stderr, "dedaru: %s\n", recording.notice.c_str());
  ReplaySource source = replaySourceOf(recording, decision.levelFile);
  Game boot(*window);
  int status = 0;
  if (!openGameWindow(boot, status)) return status;
  watchInWindow(*window, source, [&](Game& game, int passes) { writeFinalDump(finalDump, game, passes); });
  shutdownPlatform(boot);
  return 0;
}

// The window's matches: each played by the computer's sides where the setup
// says, and recorded (with a copy kept for watching it again at once). In a
// network match the session stands in front of them (net_window.h).
class WindowHost : public MatchHost {
 public:
  WindowHost(Platform& machine, fs::path finalDump, NetWindow* net = nullptr, std::string gameFolder = {},
             MatchSetup keptSetup = {})
      : machine_(machine),
        finalDump_(std::move(finalDump)),
        net_(net),
        gameFolder_(std::move(gameFolder)),
        keptSetup_(std::move(keptSetup)) {}

  Platform& machine() override { return net_ ? net_->machine() : machine_; }
  std::uint64_t newSeed() override { return net_ ? net_->seed() : clockSeed(); }

  Platform& matchPlatform(Platform& firstClick, const MatchSetup& setup, std::uint64_t seed) override {
    recorder_.reset();
    bots_.reset();
    writer_ = std::make_unique<RecordingWriter>();
    events_.clear();
    lastRecordedPass_ = 0;
    header_ = RecordingHeader{};
    header_.version = std::string(gameVersion());
    header_.seed = seed;
    header_.levelFile = setup.levelFile.empty() ? folderLevel() : setup.levelFile;
    header_.levelHash = levelHash(levelBytes(header_.levelFile));
    header_.started = recordingStartedText();
    header_.turnSeconds = setup.turnSeconds;
    header_.ownSpawnBlocks = setup.ownSpawnBlocks;
    header_.sideNames = setup.sideNames;
    header_.seats = recordingSeats(setup.seats);
    stamp_ = recordingStamp();
    // The computer's sides play through the platform's input, in front of the
    // machine, so the recorder takes their input as it takes a person's and
    // the replay needs no bots. Their own choices follow from the match
    // itself, so they need no seed of their own. A network host keeps one
    // more for each side a player may leave.
    const BotSetup bots = net_ ? net_->standInBots(setup.seats) : botsOf(setup.seats);
    // A joiner's first pass is the host's click on "Играть", not its own.
    Platform* input = net_ && !net_->hosting() ? static_cast<Platform*>(&net_->machine()) : &firstClick;
    if (bots.any()) {
      bots_ = std::make_unique<BotPlatform>(*input, bots, 0);
      input = bots_.get();
    }
    const auto record = [this](const ScriptEvent& event) {
      writer_->add(event);
      events_.push_back(event);
      lastRecordedPass_ = std::max(lastRecordedPass_, event.pass);
    };
    // The file is made at the first wait, once start-up has accepted the level.
    const auto afterWait = [this] {
      writer_->start(replayFolder(), stamp_, header_);
      writer_->flushIfDue();
    };
    if (net_) {
      matchStart_ = machine_.ticks();
      // Chat is no input: each line is a comment of the recording.
      net_->session().onChat([this](const net::ChatLine& chat) {
        if (writer_) writer_->addComment(chatComment(chat.name, chat.text));
      });
      return net_->matchPlatform(*input, record, afterWait, bots_.get());
    }
    recorder_ = std::make_unique<MatchRecorder>(*input, seed, record, afterWait);
    return *recorder_;
  }
  void matchStarted(Game& game) override {
    if (bots_) bots_->attach(game);
    if (net_) net_->matchStarted(game);
  }
  void afterPass(Game& game, int pass) override {
    if (net_) net_->afterPass(game, pass);
  }
  void drawOver(Game& game) override {
    // The picture of one pass for a test, before this machine's own notices.
    if (!shotFile_.empty() && passesNow() == shotPass_) {
      shotPass_ = -1;
      auto* drawn = dynamic_cast<RendererBackedPlatform*>(&machine_);
      if (drawn == nullptr || !drawn->renderer().writePng(shotFile_))
        std::fprintf(stderr, "dedaru: cannot write the screenshot \"%s\"\n", shotFile_.c_str());
    }
    if (net_) net_->drawOver(game);
  }
  // DEDARU_SCREENSHOT=PASS:FILE: the picture of pass PASS of the first match
  // goes to FILE as PNG (for tests that compare two machines' pictures).
  void screenshotAt(int pass, std::string file) {
    shotPass_ = pass;
    shotFile_ = std::move(file);
  }
  void matchEnded(Game& game, const MatchResults& results) override {
    int passes = recorder_ ? recorder_->input().passes() : 0;
    decided_ = results.winner() >= 0;
    if (net_) {
      passes = net_->session().passes();
      net_->matchEnded();
      // The recording names its last pass, so it replays to the same end.
      // The session's own time lines came with the passes; this one is the
      // window's, only in the file.
      if (lastRecordedPass_ < passes) {
        const ScriptEvent end{passes, ScriptEvent::Kind::Time,
                              static_cast<int>(std::clamp(machine_.ticks() - matchStart_, 0.0, 2e9))};
        writer_->add(end);
        events_.push_back(end);
      }
      // A match that stopped here (the player left, a desync, the host gone)
      // ended with a close request in its last pass, as a hot-seat match
      // closed with the window's close box does.
      if (game.lastEvent == kEventClose) {
        const ScriptEvent close{passes, ScriptEvent::Kind::Close, 0, 0};
        writer_->add(close);
        events_.push_back(close);
      }
    } else if (recorder_) {
      // The end of the match is where its recording ends, also after passes without input.
      recorder_->markEnd();
    }
    // How it ended, for the recordings list.
    if (results.winner() >= 0)
      writer_->addComment(winnerComment(results.winner(), results.side(results.winner()).name));
    writer_->finish();
    writeFinalDump(finalDump_, game, passes);
  }
  std::vector<ScriptEvent> lastMatchInput() override { return events_; }
  void panelShown() override {
    // The host's other panels (the help, the recordings) keep the joined
    // machines answered too.
    if (net_ && net_->hosting()) net_->session().serve();
  }
  void saveSettings(const Settings& settings) override {
    Settings kept = settings;
    // A network match's setup is no setup for the next game at this computer alone.
    if (net_) kept.setup = keptSetup_;
    if (const std::string problem = writeSettings(settingsPath(), kept); !problem.empty())
      std::fprintf(stderr, "dedaru: the settings are not kept: %s\n", problem.c_str());
  }

  // --- a network match ---
  bool oneMatch() const override { return net_ != nullptr; }
  bool setUpElsewhere() const override { return net_ && !net_->hosting(); }
  bool awaitSetup(MatchSetup& setup) override {
    std::string problem;
    if (net_->awaitStart(net_->machine(), findLevels(gameFolder_), setup, problem)) return true;
    if (!problem.empty()) tell(problem);
    return false;
  }
  std::vector<Seat> seatChoices() const override {
    return net_ && net_->hosting() ? networkSeatChoices() : dedaru::seatChoices();
  }
  SetupRowMaker setupRows() override { return net_ && net_->hosting() ? net_->setupRows() : SetupRowMaker{}; }
  bool setupShown(const MatchSetup& setup, const std::string& levelFile, const std::string& levelName) override {
    return net_ && net_->hosting() && net_->setupShown(setup, levelFile, levelName);
  }
  MatchSetup startingSetup(const MatchSetup& setup) override {
    return net_ && net_->hosting() ? net_->startingSetup(setup) : setup;
  }
  std::string matchStopped() override { return net_ ? net_->stopText(decided_) : std::string(); }

 private:
  // A message the player must read before the game ends.
  void tell(const std::string& text) {
    std::fprintf(stderr, "dedaru: %s\n", text.c_str());
    ChoicePanel panel(tr("Сетевая игра"), {text}, {{kChoiceOk, tr("Понятно")}});
    runChoicePanel(machine(), panel);
  }

  int passesNow() const {
    if (net_) return net_->session().passes();
    return recorder_ ? recorder_->input().passes() : 0;
  }

  Platform& machine_;
  fs::path finalDump_;
  NetWindow* net_ = nullptr;
  int shotPass_ = -1;
  std::string shotFile_;
  std::string gameFolder_;
  MatchSetup keptSetup_;
  std::unique_ptr<BotPlatform> bots_;
  std::unique_ptr<MatchRecorder> recorder_;
  std::unique_ptr<RecordingWriter> writer_;
  std::vector<ScriptEvent> events_;
  int lastRecordedPass_ = 0;
  double matchStart_ = 0.0;
  bool decided_ = false;
  RecordingHeader header_;
  std::string stamp_;
};

// DEDARU_SCREENSHOT=PASS:FILE, for tests: the picture of that pass of the
// first match, written as PNG (FILE named from where the player stands).
struct Screenshot {
  int pass = -1;
  std::string file;
};

Screenshot screenshotRequest() {
  Screenshot shot;
  const char* value = std::getenv("DEDARU_SCREENSHOT");
  if (value == nullptr) return shot;
  const std::string text = value;
  const auto colon = text.find(':');
  const std::string number = colon == std::string::npos ? std::string() : text.substr(0, colon);
  if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos ||
      colon + 1 >= text.size()) {
    std::fprintf(stderr, "dedaru: DEDARU_SCREENSHOT is not PASS:FILE, so no screenshot is written\n");
    return shot;
  }
  std::error_code error;
  shot.file = fs::absolute(text.substr(colon + 1), error).string();
  shot.pass = error ? -1 : std::stoi(number);
  return shot;
}

// A network match in the window: hosting (the setup panel lists who joins)
// or joining (the host's setup is shown until it starts the match).
int playOverNetwork(const CommandLine& line, const std::string& level, const Settings& settings,
                    const fs::path& finalDump, const Screenshot& shot) {
  auto machine = createSdlPlatform();
  NetWindow net;
  // The chat stands on the machine, under everything the match and its
  // panels read: its button and the keys typed into its field reach nothing
  // above it, and it draws over every finished picture.
  ChatOverlay chat(*machine, kButtonChat, net::kMaxChatBytes, chatLinkTo([&net] { return net.sessionIfAny(); }));
  net.whileOthersPlay([&chat] { chat.lookAtWindow(); });
  if (const std::string problem = net.start(chat, line, clockSeed()); !problem.empty()) {
    std::fprintf(stderr, "dedaru: %s\n", problem.c_str());
    machine->messageBox(tr("Сетевая игра"), problem);
    return 1;
  }
  std::error_code error;
  const std::string gameFolder = fs::current_path(error).string();
  WindowHost host(*machine, finalDump, &net, gameFolder, settings.setup);
  host.screenshotAt(shot.pass, shot.file);
  SessionOptions options;
  options.settings = settings;
  options.gameFolder = gameFolder;
  options.setup = settings.setup;
  std::error_code missing;
  if (!options.setup.levelFile.empty() && !fs::is_regular_file(options.setup.levelFile, missing))
    options.setup.levelFile.clear();
  if (!level.empty()) options.setup.levelFile = level;
  options.setup.seats = net.firstSeats(line.bots);
  return runSession(host, options);
}

int play(const std::string& level, const BotSetup& botSides, const Settings& settings, const fs::path& finalDump,
         const Screenshot& shot) {
  auto machine = createSdlPlatform();
  WindowHost host(*machine, finalDump);
  host.screenshotAt(shot.pass, shot.file);
  SessionOptions options;
  options.settings = settings;
  // The last setup comes back, unless the command line names a level or the
  // computer's sides; a level that is gone gives the default one.
  options.setup = settings.setup;
  std::error_code missing;
  if (!options.setup.levelFile.empty() && !fs::is_regular_file(options.setup.levelFile, missing))
    options.setup.levelFile.clear();
  if (!level.empty() || botSides.any()) {
    options.setup.levelFile = level;
    options.setup.seats = seatsOf(botSides);
  }
  std::error_code error;
  options.gameFolder = fs::current_path(error).string();
  return runSession(host, options);
}

}  // namespace

}  // namespace dedaru

int main(int argc, char** argv) {
  std::string error;
  const dedaru::CommandLine line = dedaru::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!error.empty()) {
    std::fprintf(stderr, "dedaru: %s\n%s", error.c_str(), dedaru::kCommandLineHelp);
    return 2;
  }
  if (line.help) {
    std::fputs(dedaru::kCommandLineHelp, stdout);
    return 0;
  }
  if (line.version) {
    std::fputs(dedaru::versionText("dedaru").c_str(), stdout);
    return 0;
  }
  // The desktop's language until the settings name one.
  // The settings, never required: a file that cannot be read gives the
  // defaults and says so once.
  std::string problem;
  const dedaru::Settings settings = dedaru::readSettings(dedaru::settingsPath(), problem);
  if (!problem.empty()) std::fprintf(stderr, "dedaru: %s\n", problem.c_str());
  dedaru::chooseLanguage(settings.language);
  // Files are named from where the player stands, before the game moves to its folder.
  std::error_code ignored;
  const auto absolute = [&](const std::string& path) {
    return path.empty() ? std::string() : fs::absolute(path, ignored).string();
  };
  std::string finalDump = line.finalDump;
  if (finalDump.empty() && std::getenv("DEDARU_FINAL_DUMP") != nullptr) finalDump = std::getenv("DEDARU_FINAL_DUMP");
  finalDump = absolute(finalDump);
  const std::string level = absolute(line.levelFile);
  const std::string replay = absolute(line.replay);
  const dedaru::Screenshot shot = dedaru::screenshotRequest();
  if (!replay.empty() && line.bots.any()) {
    std::fprintf(stderr, "dedaru: --bots plays a match, --replay watches one: not both\n");
    return 2;
  }
  fs::current_path(dedaru::findGameFolder(), ignored);
  if (!replay.empty()) return dedaru::watch(replay, level, finalDump);
  if (line.host || !line.join.empty()) return dedaru::playOverNetwork(line, level, settings, finalDump, shot);
  return dedaru::play(level, line.bots, settings, finalDump, shot);
}
