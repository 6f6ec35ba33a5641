// A game started from the editor (F5) is reaped once it ends, while the
// editor runs on: no defunct process is left behind.
#include "editor/play_level.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/temp_folder.h"

namespace dedaru {
namespace {

TEST(PlayLevel, AGameThatEndedLeavesNoDefunctProcess) {
  testing::TempFolder folder;
  // A stand-in for the game on PATH that ends at once.
  const std::filesystem::path game = folder.path() / "dedaru";
  std::ofstream(game) << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(game, std::filesystem::perms::owner_all);
  const char* saved = std::getenv("PATH");
  const std::string keep = saved != nullptr ? saved : "";
  setenv("PATH", folder.path().c_str(), 1);
  const std::string problem = editor::launchGame("level.txt");
  setenv("PATH", keep.c_str(), 1);
  ASSERT_EQ(problem, "");
  // The editor's passes reap it: within a few seconds none is left running
  // and this process has no child waiting to be collected.
  int running = 1;
  for (int i = 0; i < 500 && running > 0; ++i) {
    running = editor::reapEndedGames();
    if (running > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(running, 0);
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // no child at all: ECHILD
}

}  // namespace
}  // namespace dedaru
