// A match recording: the input script of one match with a header that says
// which game made it (version), with which random seed and on which level.
//
//   # dedaru recording 1
//   # version 0.1
//   # seed 1234567890123
//   # level 9f3c5e0a12b4c6d8
//   # level-file /home/player/.local/share/dedaru/Tur/1.txt
//   # started 2026-12-18 20:01:02
//   # seats person computer-strong computer-easy
//   1 time 0
//   12 key 57 down
//   ...
//
// The header lines are comments of the input-script format, so the body reads
// like any other script of the simulator. A network match's chat is kept
// among the events as comments too, one a line, which every reader passes by:
//
//   # chat Zarpo: привет
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/scripted_input.h"

namespace dedaru {

// The version of the game that makes and accepts recordings.
std::string_view gameVersion();

struct RecordingHeader {
  std::string version;
  std::uint64_t seed = 0;
  std::string levelHash;  // 16 hex digits of levelHash() over the level file's bytes
  std::string levelFile;  // the level file played, as the game opened it
  std::string started;    // local date and time the match began
  // The match's optional rules, a line of their own only when one is on:
  //   # rules turn-seconds 30 own-spawn-blocks 1
  int turnSeconds = 0;
  bool ownSpawnBlocks = false;
  // Names the setup gave sides 1..3, a line each only for a renamed side:
  //   # side-name 2 Лисы
  std::array<std::string, 4> sideNames = {};
  // Who played sides 1..3, as indices into kRecordedSeats ([0] unused), a
  // line only when a side was not played by a person at this computer:
  //   # seats person computer-strong person
  // A recording without the line was played by persons only (or made before
  // recordings kept the seats).
  std::array<std::uint8_t, 4> seats = {};
};

// The words of the seats line, in the order of the game's kinds of player:
// a person at this computer, the full computer opponent, the weaker one, a
// player on another computer.
inline constexpr std::array<std::string_view, 4> kRecordedSeats = {"person", "computer-strong", "computer-easy",
                                                                   "remote"};

struct Recording {
  bool hasHeader = false;  // false: a plain input script
  RecordingHeader header;
  std::vector<ScriptEvent> events;
  std::string error;   // "line N: reason" when refused
  int errorLine = 0;   // N
  std::string notice;  // said before a replay that plays: where a cut recording ends
  // The last pass any event names (0 for none): where the match ended, or
  // where the recording breaks off.
  int lastPass() const;
};

// 64-bit FNV-1a of the bytes, as 16 lower-case hex digits.
std::string levelHash(std::string_view bytes);

// The header lines, each ending in a newline.
std::string formatRecordingHeader(const RecordingHeader& header);

// A chat line as the comment that keeps it (the text after "# ", no newline):
// "chat NAME: TEXT", with every control character and every byte that is
// not UTF-8 written as \xNN, so no line of chat can end the comment or pass
// for a header line.
std::string chatComment(std::string_view name, std::string_view text);

// The longest match a recording may claim: a day of play at the game's 35
// passes a second. A later pass is refused, so a small file cannot make a
// replay run for days.
inline constexpr int kLongestRecordedMatch = 35 * 60 * 60 * 24;
// Recordings above this size are not read.
inline constexpr std::int64_t kLargestRecording = 256ll << 20;
// A line longer than this is refused where it starts, never held whole.
inline constexpr std::size_t kLongestRecordingLine = 64 * 1024;

// Reads a recording or a plain input script. A text whose first line is the
// recording's first header line must carry the whole header and is read as
// the recorder writes it: a carriage return before a newline is allowed, and a
// last line without its newline (a full disk, a crash) is left out with a
// notice. The text of a refusal is escaped and its tokens cut.
Recording readRecording(std::string_view text);

// Reads the recording file `path` (a regular file of at most
// kLargestRecording bytes) a part at a time, never holding its whole text.
// Empty `problem` when it could be read, else why not (the recording's own
// refusals are in Recording::error).
Recording readRecordingFile(const std::string& path, std::string& problem);

// Why the recording cannot be replayed on this game and this level, empty when
// it can: another version, or another level (the level's bytes are given).
std::string replayRefusal(const RecordingHeader& header, std::string_view levelBytes, const std::string& levelName);

// The first of the level files `candidates` on which the recording can be
// replayed; empty when there is none, with the reason each one is refused:
// what differs, or why it cannot be read (not a regular file, larger than
// `levelLimit` bytes). Levels are only ever opened for reading.
std::string replayLevel(const RecordingHeader& header, const std::vector<std::string>& candidates,
                        std::int64_t levelLimit, std::string& why);

// What `dedaru --replay` decides about a recording read: the level file to
// replay it on (the first of `candidates` that holds the recorded level), or
// why it cannot be replayed at all (refused by the reader, a plain script with
// no header, another version, no such level), the whole reason, escaped.
struct ReplayDecision {
  enum class Problem { None, Broken, NoHeader, OtherVersion, NoLevel };
  std::string levelFile;
  std::string refusal;
  Problem problem = Problem::None;
};
ReplayDecision decideReplay(const Recording& recording, const std::vector<std::string>& candidates,
                            std::int64_t levelLimit);

// Reads a whole regular file (no folder, FIFO or device, at most `limit`
// bytes); the reason when it cannot, empty when it could.
std::string readWholeFile(const std::string& path, std::string& bytes, std::int64_t limit = kLargestRecording);

}  // namespace dedaru
