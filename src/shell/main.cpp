// dedaru: the game on the desktop. Every match is recorded; --replay watches
// a recording again.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/sdl_platform.h"
#include "replay/match_recorder.h"
#include "replay/recording_writer.h"
#include "replay/replay_viewer.h"
#include "shell/command_line.h"
#include "shell/game_folder.h"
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

// The level the game will play, as a full path (it is opened relative to the game folder).
fs::path levelPath() {
  std::error_code error;
  return fs::absolute(kLevelFile, error);
}

void writeFinalDump(const fs::path& path, const Game& game, int passes) {
  if (path.empty()) return;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  const std::string line = dumpState(game, passes) + "\n";
  if (out == nullptr || std::fwrite(line.data(), 1, line.size(), out) != line.size() || std::fclose(out) != 0)
    std::fprintf(stderr, "dedaru: cannot write the final dump \"%s\"\n", path.c_str());
}

int refuse(Platform& platform, const std::string& text) {
  std::fprintf(stderr, "Error: %s\n", text.c_str());
  platform.messageBox("Error", text);
  return 1;
}

int watch(const fs::path& file, const fs::path& finalDump) {
  auto window = createSdlPlatform();
  std::string text;
  if (const std::string why = readWholeFile(file.string(), text); !why.empty())
    return refuse(*window, "cannot read the recording \"" + file.string() + "\": " + why);
  Recording recording = readRecording(text);
  if (recording.error.empty() && !recording.hasHeader) recording.error = "it has no recording header";
  if (!recording.error.empty())
    return refuse(*window, "the recording \"" + file.string() + "\" cannot be replayed: " + recording.error);
  std::string level;
  readWholeFile(levelPath().string(), level);
  if (const std::string why = replayRefusal(recording.header, level, levelPath().string()); !why.empty())
    return refuse(*window, "the recording \"" + file.string() + "\" cannot be replayed: " + why);
  ReplayViewer viewer(*window, recording.header.seed, std::move(recording.events));
  Game game(viewer);
  const int status = runGame(game);
  writeFinalDump(finalDump, game, viewer.passes());
  return status;
}

int play(const fs::path& finalDump) {
  auto machine = createSdlPlatform();
  RecordingHeader header;
  header.version = std::string(gameVersion());
  header.seed = clockSeed();
  std::string level;
  readWholeFile(levelPath().string(), level);
  header.levelHash = levelHash(level);
  header.levelFile = levelPath().string();
  header.started = recordingStartedText();
  const std::string stamp = recordingStamp();

  RecordingWriter writer;
  // The file is made at the first wait, once start-up has accepted the level.
  MatchRecorder recorder(
      *machine, header.seed, [&writer](const ScriptEvent& event) { writer.add(event); },
      [&] {
        writer.start(replayFolder(), stamp, header);
        writer.flushIfDue();
      });
  Game game(recorder);
  const int status = runGame(game);
  writer.finish();
  writeFinalDump(finalDump, game, recorder.input().passes());
  return status;
}

}  // namespace

}  // namespace dedaru

int main(int argc, char** argv) {
  std::string error;
  const dedaru::CommandLine line = dedaru::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!error.empty()) {
    std::fprintf(stderr, "dedaru: %s\n\n%s", error.c_str(), dedaru::kCommandLineHelp);
    return 2;
  }
  if (line.help) {
    std::fputs(dedaru::kCommandLineHelp, stdout);
    return 0;
  }
  // Paths on the command line are the caller's, taken before the game enters its folder.
  std::error_code ignored;
  fs::path finalDump = line.finalDump;
  if (finalDump.empty() && std::getenv("DEDARU_FINAL_DUMP") != nullptr) finalDump = std::getenv("DEDARU_FINAL_DUMP");
  if (!finalDump.empty()) finalDump = fs::absolute(finalDump, ignored);
  const fs::path replay = line.replay.empty() ? fs::path() : fs::absolute(line.replay, ignored);
  fs::current_path(dedaru::findGameFolder(), ignored);
  return replay.empty() ? dedaru::play(finalDump) : dedaru::watch(replay, finalDump);
}
