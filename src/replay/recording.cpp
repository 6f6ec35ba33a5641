// Recording headers: written at the start of every match, read back by the
// replay viewer and the simulator.
#include "replay/recording.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <new>
#include <sstream>

#include "platform/build_info.h"
#include "platform/files/safe_file.h"
#include "platform/files/shown_text.h"

namespace dedaru {

namespace {

// A text whose first line differs from this is read as a plain input script, without the header's
// rules.
constexpr std::string_view kFirstLine = "# dedaru recording 1";

// The header's fields, in the order they are written.
constexpr std::string_view kVersion = "# version ";
constexpr std::string_view kSeed = "# seed ";
constexpr std::string_view kLevel = "# level ";
constexpr std::string_view kLevelFile = "# level-file ";
constexpr std::string_view kStarted = "# started ";
constexpr std::string_view kRules = "# rules ";
constexpr std::string_view kSideName = "# side-name ";
constexpr std::string_view kSeats = "# seats ";

// The seats line's value: three words of kRecordedSeats, for sides 1..3; false when it is not that.
bool readSeats(std::string_view value, RecordingHeader& h) {
  // Filled apart from the header and copied only when all three words are known, so a refused line
  // changes nothing. Slot 0 stays unused because sides count from 1.
  std::array<std::uint8_t, 4> seats = {};
  for (std::size_t side = 1; side <= 3; ++side) {
    const std::size_t end = std::min(value.find(' '), value.size());
    const auto known = std::find(kRecordedSeats.begin(), kRecordedSeats.end(), value.substr(0, end));
    if (known == kRecordedSeats.end()) return false;
    seats[side] = static_cast<std::uint8_t>(known - kRecordedSeats.begin());
    // The space after the third word is left in place, so a trailing space or a fourth word makes
    // the value non-empty below and is refused.
    value.remove_prefix(end == value.size() || side == 3 ? end : end + 1);
  }
  if (!value.empty()) return false;
  h.seats = seats;
  return true;
}

// The rules line's value: "turn-seconds N own-spawn-blocks 0|1"; false when it is not that.
bool readRules(const std::string& value, RecordingHeader& h) {
  std::istringstream words(value);
  std::string turnName, spawnName, extra;
  int seconds = -1;
  int own = -1;
  // The read into `extra` has to fail: any further word makes the line invalid.
  if (!(words >> turnName >> seconds >> spawnName >> own) || (words >> extra)) return false;
  if (turnName != "turn-seconds" || spawnName != "own-spawn-blocks" || seconds < 0 || seconds > 3600 ||
      (own != 0 && own != 1))
    return false;
  // The header is touched only after every check has passed.
  h.turnSeconds = seconds;
  h.ownSpawnBlocks = own == 1;
  return true;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Capital letters are refused because levelHash writes small ones and the two hashes are compared
// as text.
bool isHash(std::string_view text) {
  return text.size() == 16 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::string_view gameVersion() { return releaseVersion(); }

// Relies on the events being in pass order, which the parser's finish() sees to.
int Recording::lastPass() const { return events.empty() ? 0 : events.back().pass; }

// This is 64-bit FNV-1a, with the multiplication wrapping modulo 2^64. Recordings store the
// result, so a change here would make existing ones no longer match their levels.
std::string levelHash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    // Without the cast a byte from 0x80 up would be sign-extended where char is signed, and the
    // hash would differ between machines.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  // Fills from the last digit backwards, so small values keep their leading zeros and the text has
  // the 16 digits isHash asks for.
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = kDigits[hash & 15];
  return text;
}

// The five fixed fields must keep the order of the parser's kFields, which expects them one after
// another. The rules, names and seats are written only when they differ from the defaults, and the
// parser accepts a header without them.
std::string formatRecordingHeader(const RecordingHeader& h) {
  std::string text(kFirstLine);
  text += '\n';
  text += std::string(kVersion) + h.version + '\n';
  text += std::string(kSeed) + std::to_string(h.seed) + '\n';
  text += std::string(kLevel) + h.levelHash + '\n';
  // A newline in a file name would end the comment and start a script line.
  std::string file = h.levelFile;
  std::replace(file.begin(), file.end(), '\n', '?');
  std::replace(file.begin(), file.end(), '\r', '?');
  text += std::string(kLevelFile) + file + '\n';
  text += std::string(kStarted) + h.started + '\n';
  if (h.turnSeconds != 0 || h.ownSpawnBlocks)
    text += std::string(kRules) + "turn-seconds " + std::to_string(h.turnSeconds) + " own-spawn-blocks " +
            (h.ownSpawnBlocks ? "1" : "0") + '\n';
  for (int side = 1; side <= 3; ++side) {
    std::string name = h.sideNames[static_cast<std::size_t>(side)];
    if (name.empty()) continue;
    std::replace(name.begin(), name.end(), '\n', ' ');
    std::replace(name.begin(), name.end(), '\r', ' ');
    text += std::string(kSideName) + std::to_string(side) + ' ' + name + '\n';
  }
  // Index 0 of each seat is the default, so a match with only such seats gets no line. An index
  // outside kRecordedSeats is written as the word at 0.
  if (std::any_of(h.seats.begin() + 1, h.seats.end(), [](std::uint8_t seat) { return seat != 0; })) {
    text += kSeats;
    for (std::size_t side = 1; side <= 3; ++side)
      text += std::string(kRecordedSeats[h.seats[side] < kRecordedSeats.size() ? h.seats[side] : 0]) +
              (side < 3 ? ' ' : '\n');
  }
  return text;
}

// Gives only the comment's body; the comment mark and the newline are not added here.
std::string chatComment(std::string_view name, std::string_view text) {
  return "chat " + escapedText(name) + ": " + escapedText(text);
}

namespace {

// Reads a recording a line at a time, from a text or from a file's parts.
class RecordingParser {
 public:
  // One line without its newline; `last`: the text ended without one after it.
  // False once the recording is refused.
  bool line(std::string_view text, bool last) {
    // Counted before anything else, so refusals name the line as an editor numbers it, from 1.
    ++number_;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (number_ == 1 && text == kFirstLine) {
      result_.hasHeader = true;
      return true;
    }
    // Until all five fields are read, every line must be the next field; a blank line or an event
    // there is refused.
    if (result_.hasHeader && field_ < std::size(kFields)) return headerField(text);
    // The optional rules line follows the fixed fields.
    if (result_.hasHeader && number_ == 2 + static_cast<int>(std::size(kFields)) && startsWith(text, kRules)) {
      const std::string_view value = text.substr(kRules.size());
      if (!readRules(std::string(value), result_.header))
        return refuse("the rules \"" + shownToken(value) + "\" are not \"turn-seconds N own-spawn-blocks 0|1\"");
      return true;
    }
    // A side the setup renamed: "# side-name SIDE NAME", among the header's lines.
    if (result_.hasHeader && result_.events.empty() && startsWith(text, kSideName)) {
      const std::string_view value = text.substr(kSideName.size());
      // For "2 Anna" the side is 2 and the name starts at index 2. A value shorter than three
      // characters gives side 0, which is refused before the size is reduced by 2, so that
      // subtraction cannot wrap. Names may take up to 80 bytes.
      const int side = value.size() >= 3 && value[1] == ' ' ? value[0] - '0' : 0;
      if (side < 1 || side > 3 || value.size() - 2 > 80)
        return refuse("\"" + shownToken(text) + "\" is not \"# side-name SIDE NAME\" (side 1..3)");
      result_.header.sideNames[static_cast<std::size_t>(side)] = std::string(value.substr(2));
      return true;
    }
    // Who played each side, among the header's lines.
    if (result_.hasHeader && result_.events.empty() && startsWith(text, kSeats)) {
      // Accepted until the first event is stored; a second seats line replaces the first.
      const std::string_view value = text.substr(kSeats.size());
      if (!readSeats(value, result_.header))
        return refuse("the seats \"" + shownToken(value) +
                      "\" are not three of person, computer-strong, computer-easy, remote");
      return true;
    }
    // Only a recording with a header stops here. The last line of a plain script may lack its
    // newline and is still parsed below.
    if (result_.hasHeader && last) {
      // Written up to a full disk or a crash: the cut line may hold half a
      // number, so the replay stops before it.
      result_.notice = "the recording breaks off inside line " + std::to_string(number_) +
                       " (it has no newline); it plays up to line " + std::to_string(number_ - 1);
      return true;
    }
    ScriptEvent event;
    bool isEvent = false;
    if (std::string reason = parseScriptLine(text, event, isEvent); !reason.empty()) return refuse(reason);
    if (!isEvent) return true;
    // The limit holds only for recordings with a header; plain scripts may name later passes.
    if (result_.hasHeader && event.pass > kLongestRecordedMatch)
      return refuse("pass " + std::to_string(event.pass) + " is beyond the longest match a recording may hold (" +
                    std::to_string(kLongestRecordedMatch) + " passes, a day of play)");
    result_.events.push_back(event);
    return true;
  }

  // A line too long to be one the recorder writes.
  bool tooLong() {
    // The line never reaches line(), so it is counted here to keep the number in the message
    // right.
    ++number_;
    return refuse("the line is longer than " + std::to_string(kLongestRecordingLine) + " bytes");
  }

  void reserve(std::size_t lines) { result_.events.reserve(lines); }

  Recording finish() {
    if (result_.error.empty() && result_.hasHeader && field_ < std::size(kFields)) {
      ++number_;
      missingField();
    }
    // A refused recording hands out no events and no notice, but the header fields read before the
    // refusal stay in the result.
    if (!result_.error.empty()) {
      result_.events.clear();
      result_.events.shrink_to_fit();
      result_.notice.clear();
    }
    sortByPass(result_.events);
    // Moves the result out, so finish() may be called only once, after the last line.
    return std::move(result_);
  }

 private:
  static constexpr std::string_view kFields[] = {kVersion, kSeed, kLevel, kLevelFile, kStarted};

  bool refuse(const std::string& reason) {
    // The first refusal is kept, since it names the line where reading went wrong. The return
    // value is false every time, so callers can return it directly.
    if (result_.error.empty()) {
      result_.error = "line " + std::to_string(number_) + ": " + reason;
      result_.errorLine = number_;
    }
    return false;
  }

  bool missingField() {
    const std::string_view field = kFields[field_];
    // Cuts the leading "# " and the trailing space: "# seed " has 7 characters, and the 4 from
    // index 2 give "seed".
    return refuse("the recording's header lacks its " + std::string(field.substr(2, field.size() - 3)));
  }

  // The fields follow the first line in their fixed order; a file that breaks
  // off inside them is refused at the line where the next field was due.
  bool headerField(std::string_view line) {
    const std::string_view field = kFields[field_];
    if (!startsWith(line, field)) return missingField();
    ++field_;
    const std::string_view value = line.substr(field.size());
    RecordingHeader& h = result_.header;
    if (field == kVersion) {
      h.version = value;
    } else if (field == kSeed) {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), h.seed);
      // from_chars stops at the first character it cannot use, so "12x" yields 12 with `end` at
      // the x; comparing `end` refuses it. A number too large for the seed comes back as an error.
      if (error != std::errc() || end != value.data() + value.size() || value.empty())
        return refuse("the seed \"" + shownToken(value) + "\" is not a number");
    } else if (field == kLevel) {
      if (!isHash(value)) return refuse("the level hash \"" + shownToken(value) + "\" is not 16 hex digits");
      h.levelHash = value;
    } else if (field == kLevelFile) {
      h.levelFile = value;
    } else {
      h.started = value;
    }
    return true;
  }

  Recording result_;
  int number_ = 0;
  std::size_t field_ = 0;
};

}  // namespace

Recording readRecording(std::string_view text) {
  RecordingParser parser;
  // A text that ends with a newline stops here, so no empty extra line is passed on. The length
  // limit leaves out the newline but counts a carriage return.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    if (end - at > kLongestRecordingLine ? !parser.tooLong() : !parser.line(text.substr(at, end - at), last)) break;
    at = end + 1;
  }
  return parser.finish();
}

// `problem` tells only that the file could not be opened or read; faults in its contents are in
// the returned recording's error. The file is read in parts, so its whole text is never in memory
// at once.
Recording readRecordingFile(const std::string& path, std::string& problem) {
  problem.clear();
  const SafeFile file = SafeFile::open(path, kLargestRecording);
  if (!file.isOpen()) {
    problem = describeProblem(file.problem(), file.error(), kLargestRecording);
    return {};
  }
  constexpr std::size_t kPart = 1 << 20;
  std::string part(kPart, '\0');
  const auto readFailed = [&] {
    // A read that returns no bytes may leave errno at 0, and then the text for EIO is used.
    problem = std::string("it cannot be read (") + std::strerror(errno != 0 ? errno : EIO) + ")";
    return Recording{};
  };
  // First the lines are counted, so the events take exactly the room they need.
  std::size_t lines = 1;
  for (std::int64_t offset = 0; offset < file.size();) {
    const std::int64_t got = file.readAt(offset, part.data(), kPart);
    if (got <= 0) return readFailed();
    lines += static_cast<std::size_t>(std::count(part.begin(), part.begin() + got, '\n'));
    offset += got;
  }
  RecordingParser parser;
  parser.reserve(lines + 1);  // one more for the simulator's own first click
  std::string carried;        // the start of a line that goes on in the next part
  bool refused = false;
  for (std::int64_t offset = 0; offset < file.size() && !refused;) {
    const std::int64_t got = file.readAt(offset, part.data(), std::min<std::int64_t>(kPart, file.size() - offset));
    if (got <= 0) return readFailed();
    offset += got;
    // This view points into `part`, which the next read overwrites, so an unfinished line has to
    // be copied into `carried`.
    const std::string_view chunk(part.data(), static_cast<std::size_t>(got));
    std::size_t at = 0;
    for (;;) {
      const std::size_t end = chunk.find('\n', at);
      if (end == std::string_view::npos) break;
      std::string_view line = chunk.substr(at, end - at);
      if (!carried.empty()) {
        carried.append(line);
        // The line now views `carried`, so `carried` may be cleared only after the parser has
        // taken the line.
        line = carried;
      }
      refused = line.size() > kLongestRecordingLine ? !parser.tooLong() : !parser.line(line, false);
      carried.clear();
      at = end + 1;
      if (refused) break;
    }
    if (refused) break;
    carried.append(chunk.substr(at));
    // Checked after each part as well, so a file without newlines is refused early instead of
    // piling up in `carried`.
    if (carried.size() > kLongestRecordingLine) refused = !parser.tooLong();
  }
  // What is left had no newline after it, so it is passed as the last line. The result can be
  // ignored because finish() looks at the stored error.
  if (!refused && !carried.empty()) parser.line(carried, true);
  return parser.finish();
}

// Returns an empty text when the recording fits this game and level. The version is compared
// first, so a recording from another version is refused for that even if the level differs too.
std::string replayRefusal(const RecordingHeader& header, std::string_view levelBytes, const std::string& levelName) {
  if (header.version != gameVersion())
    return "the recording was made by version " + shownToken(header.version) + " of the game, this is version " +
           std::string(gameVersion());
  const std::string hash = levelHash(levelBytes);
  if (header.levelHash != hash)
    return "the recording was made on another level (\"" + escapedText(header.levelFile) + "\", hash " +
           header.levelHash + "), the level \"" + escapedText(levelName) + "\" has hash " + hash;
  return {};
}

// Tries the candidates in order and returns the first whose hash matches, dropping the reasons
// gathered so far. When none fits, `why` holds one reason per candidate, joined by "; ". An empty
// result is the sign of failure, as an empty list of candidates leaves `why` empty too.
std::string replayLevel(const RecordingHeader& header, const std::vector<std::string>& candidates,
                        std::int64_t levelLimit, std::string& why) {
  why.clear();
  if (header.version != gameVersion()) {
    // Empty level bytes will do, because replayRefusal returns at the version test before it
    // hashes anything.
    why = replayRefusal(header, {}, {});  // whatever the level
    return {};
  }
  for (const std::string& candidate : candidates) {
    std::string bytes;
    std::string reason = readWholeFile(candidate, bytes, levelLimit);
    if (!reason.empty())
      reason = "the level file \"" + escapedText(candidate) + "\" cannot be used: " + reason;
    else
      reason = replayRefusal(header, bytes, candidate);
    if (reason.empty()) {
      why.clear();
      return candidate;
    }
    why += (why.empty() ? "" : "; ") + reason;
  }
  return {};
}

ReplayDecision decideReplay(const Recording& recording, const std::vector<std::string>& candidates,
                            std::int64_t levelLimit) {
  using Problem = ReplayDecision::Problem;
  ReplayDecision decision;
  // The order matters: a broken recording may have a half-filled header, and one without a header
  // has no version to compare. Level files are opened only after these tests pass.
  if (!recording.error.empty()) {
    decision.refusal = recording.error;
    decision.problem = Problem::Broken;
  } else if (!recording.hasHeader) {
    decision.refusal = "it has no recording header";
    decision.problem = Problem::NoHeader;
  } else if (recording.header.version != gameVersion()) {
    decision.refusal = replayRefusal(recording.header, {}, {});
    decision.problem = Problem::OtherVersion;
  } else {
    decision.levelFile = replayLevel(recording.header, candidates, levelLimit, decision.refusal);
    if (decision.levelFile.empty()) decision.problem = Problem::NoLevel;
  }
  return decision;
}

// Returns an empty text on success and the reason otherwise; on failure `bytes` is left empty.
std::string readWholeFile(const std::string& path, std::string& bytes, std::int64_t limit) {
  bytes.clear();
  const SafeFile file = SafeFile::open(path, limit);
  if (!file.isOpen()) return describeProblem(file.problem(), file.error(), limit);
  try {
    bytes.resize(static_cast<std::size_t>(file.size()));
  } catch (const std::bad_alloc&) {
    return "it is too large to be read here";
  }
  // A short read counts as a failure, so a file that shrank after it was opened is reported as
  // unreadable and not hashed as if it were another level.
  if (file.readAt(0, bytes.data(), bytes.size()) != file.size()) {
    bytes.clear();
    return "it could not be read to its end";
  }
  return {};
}

}  // namespace dedaru
