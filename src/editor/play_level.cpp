#include "editor/play_level.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

extern char** environ;

namespace dedaru::editor {

namespace {

// Games started earlier; each is reaped once it has ended.
std::vector<pid_t>& startedGames() {
  static std::vector<pid_t> games;
  return games;
}

// The game installed or built beside the editor; else the one on PATH.
std::string gameProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = self.parent_path() / "dedaru";
    if (access(beside.c_str(), X_OK) == 0) return beside.string();
  }
  return "dedaru";
}

}  // namespace

int reapEndedGames() {
  auto& games = startedGames();
  std::erase_if(games, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  return static_cast<int>(games.size());
}

std::string launchGame(const std::string& levelFile) {
  reapEndedGames();
  const std::string program = gameProgram();
  // The level goes as one argument after "--": no shell, and a name starting
  // with '-' is never taken for an option.
  std::vector<std::string> args = {program, "--", levelFile};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int status = program.find('/') != std::string::npos
                         ? posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                         : posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (status != 0) return program + ": " + std::strerror(status);
  startedGames().push_back(pid);
  return {};
}

}  // namespace dedaru::editor
