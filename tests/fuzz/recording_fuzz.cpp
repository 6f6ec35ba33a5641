// Any bytes as a recording (`dedaru --replay`, `dedaru-sim --input`): the
// reader either refuses it naming its line, or hands over events in pass
// order that no match longer than a day could have written; and what a
// replay then decides, on a level that matches, one that does not, a FIFO and
// a missing file, is a level or a short refusal without a raw control
// character in it. Every seat a header names is one the game knows.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "replay/recording.h"

namespace {

// A FIFO, a missing file and two levels ("another level" and "fuzz level",
// whose hashes the seeds' headers name), made once in a folder of their own.
struct CandidateLevels {
  std::string folder;
  std::vector<std::string> files;
  CandidateLevels() {
    char pattern[] = "/tmp/dedaru-fuzz-recording-XXXXXX";
    folder = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    files = {folder + "/fifo.txt", folder + "/missing.txt", folder + "/other.txt", folder + "/level.txt"};
    mkfifo(files[0].c_str(), 0600);
    std::ofstream(files[2], std::ios::binary) << "another level";
    std::ofstream(files[3], std::ios::binary) << "fuzz level";
  }
  ~CandidateLevels() {
    for (const std::string& file : files) unlink(file.c_str());
    if (folder != "/tmp") rmdir(folder.c_str());
  }
};

const std::vector<std::string>& candidateLevels() {
  static const CandidateLevels levels;
  return levels.files;
}

// No byte below a space, DEL or a C1 control in UTF-8 (C2 80..C2 9F).
bool showsNoControl(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dedaru;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Recording r = readRecording(text);
  if (!r.error.empty() && (r.error.rfind("line ", 0) != 0 || !r.events.empty())) __builtin_trap();
  // Every echoed token is cut: a refusal stays short whatever the line held.
  if (r.error.size() > 400 || !showsNoControl(r.error) || !showsNoControl(r.notice)) __builtin_trap();
  for (std::size_t i = 1; i < r.events.size(); ++i)
    if (r.events[i].pass < r.events[i - 1].pass) __builtin_trap();
  if (r.hasHeader && r.lastPass() > kLongestRecordedMatch) __builtin_trap();
  for (const std::uint8_t seat : r.header.seats)
    if (seat >= kRecordedSeats.size()) __builtin_trap();

  const ReplayDecision decision = decideReplay(r, candidateLevels(), 1024);
  if (decision.levelFile.empty() == decision.refusal.empty()) __builtin_trap();
  // Only the two regular levels can hold a recorded level, each its own hash.
  const auto& levels = candidateLevels();
  if (!decision.levelFile.empty() && decision.levelFile != levels[2] && decision.levelFile != levels[3])
    __builtin_trap();
  if (decision.levelFile == levels[2] && r.header.levelHash != levelHash("another level")) __builtin_trap();
  if (!showsNoControl(decision.refusal)) __builtin_trap();
  return 0;
}
