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
#include "frontend/recordings_list.h"
#include "frontend/settings_file.h"
#include "platform/build_info.h"
#include "platform/files/shown_text.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/translation.h"
#include "replay/match_recorder.h"
#include "replay/recording_writer.h"
#include "replay/replay_viewer.h"
#include "shell/command_line.h"
#include "shell/game_folder.h"
#include "shell/match_session.h"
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
// says, and recorded (with a copy kept for watching it again at once).
class WindowHost : public MatchHost {
 public:
  WindowHost(Platform& machine, fs::path finalDump) : machine_(machine), finalDump_(std::move(finalDump)) {}

  Platform& machine() override { return machine_; }
  std::uint64_t newSeed() override { return clockSeed(); }

  Platform& matchPlatform(Platform& firstClick, const MatchSetup& setup, std::uint64_t seed) override {
    recorder_.reset();
    bots_.reset();
    writer_ = std::make_unique<RecordingWriter>();
    events_.clear();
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
    // itself, so they need no seed of their own.
    const BotSetup bots = botsOf(setup.seats);
    Platform* input = &firstClick;
    if (bots.any()) {
      bots_ = std::make_unique<BotPlatform>(firstClick, bots, 0);
      input = bots_.get();
    }
    // The file is made at the first wait, once start-up has accepted the level.
    recorder_ = std::make_unique<MatchRecorder>(
        *input, seed,
        [this](const ScriptEvent& event) {
          writer_->add(event);
          events_.push_back(event);
        },
        [this] {
          writer_->start(replayFolder(), stamp_, header_);
          writer_->flushIfDue();
        });
    return *recorder_;
  }
  void matchStarted(Game& game) override {
    if (bots_) bots_->attach(game);
  }
  void matchEnded(Game& game, const MatchResults& results) override {
    // The end of the match is where its recording ends, also after passes without input.
    if (recorder_) recorder_->markEnd();
    // How it ended, for the recordings list.
    if (results.winner() >= 0)
      writer_->addComment(winnerComment(results.winner(), results.side(results.winner()).name));
    writer_->finish();
    writeFinalDump(finalDump_, game, recorder_ ? recorder_->input().passes() : 0);
  }
  std::vector<ScriptEvent> lastMatchInput() override { return events_; }
  void saveSettings(const Settings& settings) override {
    if (const std::string problem = writeSettings(settingsPath(), settings); !problem.empty())
      std::fprintf(stderr, "dedaru: the settings are not kept: %s\n", problem.c_str());
  }

 private:
  Platform& machine_;
  fs::path finalDump_;
  std::unique_ptr<BotPlatform> bots_;
  std::unique_ptr<MatchRecorder> recorder_;
  std::unique_ptr<RecordingWriter> writer_;
  std::vector<ScriptEvent> events_;
  RecordingHeader header_;
  std::string stamp_;
};

int play(const std::string& level, const BotSetup& botSides, const Settings& settings, const fs::path& finalDump) {
  auto machine = createSdlPlatform();
  WindowHost host(*machine, finalDump);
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
  if (!replay.empty() && line.bots.any()) {
    std::fprintf(stderr, "dedaru: --bots plays a match, --replay watches one: not both\n");
    return 2;
  }
  fs::current_path(dedaru::findGameFolder(), ignored);
  return replay.empty() ? dedaru::play(level, line.bots, settings, finalDump) : dedaru::watch(replay, level, finalDump);
}
