/*
 * Turns the settings into "key = value" text and back, and keeps that text on disk. readSettings
 * splits the file into lines and gives each pair to readLine, which checks the value and stores
 * it; one refused line discards the whole file. formatSettings writes the same keys, so a key or
 * value added there must be known to readLine, or the next start falls back to the defaults.
 * writeSettings puts the text in a temporary file and renames it into place. Problems come back to
 * the caller as text.
 */
#include "frontend/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/files/safe_file.h"

namespace fs = std::filesystem;

namespace dedaru {

namespace {

constexpr std::int64_t kLargestSettingsFile = 64 * 1024;

// Taking '\r' too lets a file with Windows line ends read the same.
std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

bool readInt(const std::string& text, int low, int high, int& out) {
  int value = 0;
  // from_chars takes no leading blank or plus sign and reports overflow; the end check refuses
  // trailing text. For 0..100, "80" is taken, "80x" and "101" are not, and `out` then stays as it
  // was.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

bool readBool(const std::string& text, bool& out) {
  if (text == "yes" || text == "1" || text == "true") {
    out = true;
    return true;
  }
  if (text == "no" || text == "0" || text == "false") {
    out = false;
    return true;
  }
  return false;
}

const char* seatCode(Seat seat) {
  switch (seat) {
    case Seat::Person:
      return "person";
    case Seat::ComputerStrong:
      return "computer-strong";
    case Seat::ComputerEasy:
      return "computer-easy";
    case Seat::Remote:
      return "remote";
  }
  return "person";
}

bool readSeat(const std::string& text, Seat& out) {
  // A remote player is no seat a new start can take again: it is read as a person.
  for (const Seat seat : {Seat::Person, Seat::ComputerStrong, Seat::ComputerEasy, Seat::Remote})
    if (text == seatCode(seat)) {
      out = seat == Seat::Remote ? Seat::Person : seat;
      return true;
    }
  return false;
}

// One "key = value" line into `s`; false when it is not one the file may hold.
bool readLine(const std::string& key, const std::string& value, Settings& s) {
  if (key == "music-volume") return readInt(value, 0, 100, s.musicVolume);
  if (key == "effects-volume") return readInt(value, 0, 100, s.effectsVolume);
  if (key == "fullscreen") return readBool(value, s.fullscreen);
  if (key == "language") {
    if (value != "" && value != "ru" && value != "en") return false;
    s.language = value;
    return true;
  }
  if (key == "level") {
    // Stored before it is checked; on a refusal readSettings drops the whole of `s`. Empty is
    // taken because formatSettings writes it for a level it does not keep.
    s.setup.levelFile = value;
    return value.empty() || value[0] == '/';
  }
  for (int side = 1; side <= 3; ++side) {
    // "side-1-name" does not equal "side-1", so the name keys pass this loop and reach the one
    // below.
    if (key != "side-" + std::to_string(side)) continue;
    Seat seat = Seat::Person;
    if (!readSeat(value, seat)) return false;
    s.setup.seats.set(side, seat);
    return true;
  }
  if (key == "turn-seconds") {
    int seconds = 0;
    if (!readInt(value, 0, 3600, seconds)) return false;
    // Being in range is not enough. Removing a value from kTurnLimits makes a file that holds it
    // fall back to the defaults as a whole.
    if (std::find(kTurnLimits.begin(), kTurnLimits.end(), seconds) == kTurnLimits.end()) return false;
    s.setup.turnSeconds = seconds;
    return true;
  }
  if (key == "own-spawn-blocks") return readBool(value, s.setup.ownSpawnBlocks);
  for (int side = 1; side <= 3; ++side) {
    if (key != "side-" + std::to_string(side) + "-name") continue;
    // The cut is in bytes: UTF-8 needs at most four for a character, so kLongestSideName
    // characters fit. A longer name is shortened, not refused.
    s.setup.sideNames[static_cast<std::size_t>(side)] = value.substr(0, 4 * kLongestSideName);
    return true;
  }
  return false;
}

}  // namespace

fs::path settingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return fs::path(config) / "dedaru" / "settings.conf";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return fs::path(home) / ".config" / "dedaru" / "settings.conf";
  return {};
}

Settings readSettings(const fs::path& path, std::string& problem) {
  problem.clear();
  if (path.empty()) return {};
  std::error_code error;
  // symlink_status does not follow a link, so a link to nothing counts as present and goes on to
  // be read, rather than passing silently as a missing file.
  if (!fs::exists(fs::symlink_status(path, error))) return {};
  std::vector<std::uint8_t> bytes;
  int cause = 0;
  if (const FileProblem p = readRegularFile(path.string(), kLargestSettingsFile, bytes, &cause);
      p != FileProblem::None) {
    problem = "cannot read the settings \"" + path.string() + "\" (" + describeProblem(p, cause, kLargestSettingsFile) +
              "): the defaults are used";
    return {};
  }
  Settings s;
  std::istringstream lines(std::string(bytes.begin(), bytes.end()));
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    const std::string text = trim(line);
    if (text.empty() || text[0] == '#') continue;
    // The first '=' splits, so a value may hold more: "level = /a=b" gives "/a=b". A key given
    // twice keeps its last value.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || !readLine(trim(text.substr(0, equals)), trim(text.substr(equals + 1)), s)) {
      problem = "the settings \"" + path.string() + "\" line " + std::to_string(number) + " (\"" + text.substr(0, 80) +
                "\") is not a setting: the defaults are used";
      return {};
    }
  }
  return s;
}

std::string formatSettings(const Settings& s) {
  std::string text = "# Dedaru. settings, written by the game\n";
  text += "music-volume = " + std::to_string(s.musicVolume) + "\n";
  text += "effects-volume = " + std::to_string(s.effectsVolume) + "\n";
  text += std::string("fullscreen = ") + (s.fullscreen ? "yes" : "no") + "\n";
  text += "language = " + s.language + "\n";
  // A newline in the level's name would end its line: such a level is not kept.
  const bool oneLine = s.setup.levelFile.find_first_of("\r\n") == std::string::npos;
  text += "level = " + (oneLine ? s.setup.levelFile : std::string()) + "\n";
  for (int side = 1; side <= 3; ++side)
    text += "side-" + std::to_string(side) + " = " + seatCode(s.setup.seats.of(side)) + "\n";
  text += "turn-seconds = " + std::to_string(s.setup.turnSeconds) + "\n";
  text += std::string("own-spawn-blocks = ") + (s.setup.ownSpawnBlocks ? "yes" : "no") + "\n";
  for (int side = 1; side <= 3; ++side) {
    const std::string& name = s.setup.sideNames[static_cast<std::size_t>(side)];
    // The rest of a broken name would stand on a line of its own, which readLine may refuse, and
    // the whole file with it. The key is left out instead.
    if (name.find_first_of("\r\n") == std::string::npos)
      text += "side-" + std::to_string(side) + "-name = " + name + "\n";
  }
  return text;
}

std::string writeSettings(const fs::path& path, const Settings& settings) {
  if (path.empty()) return "no home folder to keep the settings in (HOME and XDG_CONFIG_HOME are unset)";
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error) return "cannot make the folder \"" + path.parent_path().string() + "\": " + error.message();
  // Beside the target because rename cannot cross file systems; mkstemp fills in the X's in this
  // string.
  std::string temporary = (path.parent_path() / ".settings.conf.XXXXXX").string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return "cannot write in \"" + path.parent_path().string() + "\": " + std::strerror(errno);
  fchmod(fd, 0644);  // a settings file anyone may read, as the editor's files are
  const std::string text = formatSettings(settings);
  std::size_t written = 0;
  // write may take part of the text or be interrupted by a signal; both go on from `written`.
  // Another failure leaves it short, which `whole` finds.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // Synced before the rename, so the final name does not come to point at contents that have not
  // reached the disk.
  const bool whole = written == text.size() && fsync(fd) == 0;
  // Kept here because close may change errno.
  const int saved = errno;
  const bool closed = ::close(fd) == 0;
  if (!whole || !closed) {
    unlink(temporary.c_str());
    return "cannot write \"" + path.string() + "\": " + std::strerror(whole ? errno : saved);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // Taken before unlink can change errno. The old settings file is still in place at this point.
    const std::string why = std::strerror(errno);
    unlink(temporary.c_str());
    return "cannot put \"" + path.string() + "\" in place: " + why;
  }
  return {};
}

}  // namespace dedaru
