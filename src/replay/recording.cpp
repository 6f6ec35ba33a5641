// Recording headers: written at the start of every match, read back by the
// replay viewer and the simulator.
#include "replay/recording.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/build_info.h"
#include "platform/files/safe_file.h"

namespace dedaru {

namespace {

constexpr std::string_view kFirstLine = "# dedaru recording 1";

// The header's fields, in the order they are written.
constexpr std::string_view kVersion = "# version ";
constexpr std::string_view kSeed = "# seed ";
constexpr std::string_view kLevel = "# level ";
constexpr std::string_view kLevelFile = "# level-file ";
constexpr std::string_view kStarted = "# started ";
constexpr std::string_view kRules = "# rules ";

// The rules line's value: "turn-seconds N own-spawn-blocks 0|1"; false when it is not that.
bool readRules(const std::string& value, RecordingHeader& h) {
  std::istringstream words(value);
  std::string turnName, spawnName, extra;
  int seconds = -1;
  int own = -1;
  if (!(words >> turnName >> seconds >> spawnName >> own) || (words >> extra)) return false;
  if (turnName != "turn-seconds" || spawnName != "own-spawn-blocks" || seconds < 0 || seconds > 3600 ||
      (own != 0 && own != 1))
    return false;
  h.turnSeconds = seconds;
  h.ownSpawnBlocks = own == 1;
  return true;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool isHash(std::string_view text) {
  return text.size() == 16 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::string_view gameVersion() { return releaseVersion(); }

int Recording::lastPass() const {
  int last = 0;
  for (const ScriptEvent& e : events) last = std::max(last, e.pass);
  return last;
}

std::string levelHash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = kDigits[hash & 15];
  return text;
}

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
  return text;
}

Recording readRecording(const std::string& text) {
  Recording result;
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kFirstLine) {
    ScriptParseResult parsed = parseInputScript(text);
    result.events = std::move(parsed.events);
    result.error = std::move(parsed.error);
    return result;
  }
  result.hasHeader = true;
  RecordingHeader& h = result.header;
  // The fields follow the first line in their fixed order; a file that breaks
  // off inside them is refused at the line where the next field was due.
  const std::string_view fields[] = {kVersion, kSeed, kLevel, kLevelFile, kStarted};
  int number = 1;
  for (const std::string_view field : fields) {
    ++number;
    const bool read = static_cast<bool>(std::getline(lines, line));
    const std::string name(field.substr(2, field.size() - 3));
    if (!read || !startsWith(line, field)) {
      result.error = "line " + std::to_string(number) + ": the recording's header lacks its " + name;
      return result;
    }
    const std::string value = line.substr(field.size());
    if (field == kVersion) {
      h.version = value;
    } else if (field == kSeed) {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), h.seed);
      if (error != std::errc() || end != value.data() + value.size() || value.empty()) {
        result.error = "line " + std::to_string(number) + ": the seed \"" + value + "\" is not a number";
        return result;
      }
    } else if (field == kLevel) {
      if (!isHash(value)) {
        result.error = "line " + std::to_string(number) + ": the level hash \"" + value + "\" is not 16 hex digits";
        return result;
      }
      h.levelHash = value;
    } else if (field == kLevelFile) {
      h.levelFile = value;
    } else {
      h.started = value;
    }
  }
  // The optional rules line follows the fixed fields.
  if (std::getline(lines, line) && startsWith(line, kRules) && !readRules(line.substr(kRules.size()), h)) {
    result.error = "line " + std::to_string(number + 1) + ": the rules \"" + line.substr(kRules.size()) +
                   "\" are not \"turn-seconds N own-spawn-blocks 0|1\"";
    return result;
  }
  // The body keeps its line numbers: the header lines are comments to the parser.
  ScriptParseResult parsed = parseInputScript(text);
  result.events = std::move(parsed.events);
  result.error = std::move(parsed.error);
  return result;
}

std::string replayRefusal(const RecordingHeader& header, const std::string& levelBytes, const std::string& levelName) {
  if (header.version != gameVersion())
    return "the recording was made by version " + header.version + " of the game, this is version " +
           std::string(gameVersion());
  const std::string hash = levelHash(levelBytes);
  if (header.levelHash != hash)
    return "the recording was made on another level (\"" + header.levelFile + "\", hash " + header.levelHash +
           "), the level \"" + levelName + "\" has hash " + hash;
  return {};
}

std::string replayLevel(const RecordingHeader& header, const std::vector<std::string>& candidates, std::string& why) {
  why.clear();
  for (const std::string& candidate : candidates) {
    std::string bytes;
    readWholeFile(candidate, bytes);
    const std::string reason = replayRefusal(header, bytes, candidate);
    if (reason.empty()) return candidate;
    if (why.empty()) why = reason;
  }
  return {};
}

std::string readWholeFile(const std::string& path, std::string& bytes) {
  std::vector<std::uint8_t> data;
  int error = 0;
  const FileProblem problem = readRegularFile(path, kLargestReplayFile, data, &error);
  bytes.assign(data.begin(), data.end());
  return problem == FileProblem::None ? std::string() : describeProblem(problem, error, kLargestReplayFile);
}

}  // namespace dedaru
