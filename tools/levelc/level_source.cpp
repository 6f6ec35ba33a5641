/*
 * Compiles the text of a level into records and encodes them as the bytes of a level file.
 * Parser::run reads the source line by line; object lines and grid cells both end in add, which
 * applies the game's own limits and stores the record. When the text is used up, run looks at the
 * last record and, unless the source says `checks off`, calls checkLevel for advice on placement.
 * Faults that stop compilation are thrown as LevelError, while advice is collected as warnings and
 * returned with the level.
 */
#include "level_source.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>

#include "core/records.h"
#include "world/level_format.h"
#include "world/object_types.h"

namespace dedaru::levelc {
namespace {

// Several messages below spell out 3000, 48, type 9 and 52 in words, so a change to one of these
// constants needs its text changed too.
constexpr int kCoordinateLimit = 3000;  // the level stays well inside 16-bit positions
constexpr int kFirstFloorX = 48;        // shots spawned left of x = 0 fly the wrong way

constexpr int kSpawn = 9;
constexpr int kPortal = 30;
constexpr int kSpring = 250;
constexpr int kSpringLift = 52;  // a spring stands 52 px above its block's top

// The offsets move the object from its cell's top-left corner; a short legend line leaves them and
// the owner at 0.
struct LegendEntry {
  std::int32_t type = 0;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  std::int32_t owner = 0;
};

std::string describe(int type) { return "type " + std::to_string(type); }

// Holds the state of one compilation and serves for one run, since run moves the finished level
// out.
class Parser {
 public:
  Parser(std::string_view source, const std::string& fileName) : source_(source), file_(fileName) {}

  CompiledLevel run() {
    std::size_t pos = 0;
    while (pos < source_.size()) {
      std::size_t end = source_.find('\n', pos);
      if (end == std::string_view::npos) end = source_.size();
      std::string_view line = source_.substr(pos, end - pos);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNo_;
      handleLine(line);
      // A last line without a newline is still handled. A text that ends in a newline leaves the
      // loop by its condition, so no extra empty line is counted.
      if (end == source_.size()) break;
      pos = end + 1;
    }
    if (gridOpenLine_ != 0) fail(gridOpenLine_, "grid is not closed with 'end'");
    if (level_.records.empty()) fail(std::max(lineNo_, 1), "no objects in the level");
    const LevelRecord& last = level_.records.back();
    // add compares each record with the one before it, so a unit's first half at the very end can
    // be noticed only here. It applies under `checks off` as well.
    if (const std::string problem = unitPairEndProblem(low16(last.type), recordCount()); !problem.empty())
      failAsTheGame(last.line, problem);
    if (checked_) checkLevel();
    return std::move(level_);
  }

 private:
  [[noreturn]] void fail(int line, const std::string& reason) const { throw LevelError(file_, line, reason); }
  [[noreturn]] void fail(const std::string& reason) const { fail(lineNo_, reason); }
  // Advice: the game plays the level as it is (its reader is the rule), so
  // the level is written and the reason shown beside it.
  void warn(int line, const std::string& reason) { level_.warnings.push_back(LevelWarning{line, reason}); }
  // A fault the game's reader refuses the file for, whatever the directives.
  [[noreturn]] void failAsTheGame(int line, const std::string& problem) const {
    fail(line, "the game would refuse the level: " + problem);
  }

  long long recordCount() const { return static_cast<long long>(level_.records.size()); }

  static std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  }

  // Whitespace-separated words up to a word that starts a comment.
  static std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      // A '#' starts a comment only at the front of a word: "object 9 48 0 # start" gives four
      // words, while "9#" stays one word and is then refused as a number.
      if (i >= line.size() || line[i] == '#') break;
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
      out.push_back(line.substr(i, j - i));
      i = j;
    }
    return out;
  }

  // The whole word must be a number: "12x" stops at the x and fails, and from_chars accepts no
  // leading plus sign. The range test runs on 64 bits, and since callers pass limits within 32
  // bits, the final cast loses nothing.
  std::int32_t number(std::string_view word, const char* what, long long lo, long long hi) const {
    long long value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec == std::errc::result_out_of_range)
      fail(std::string("bad number '") + std::string(word) + "' for " + what + " (too large)");
    if (ec != std::errc() || ptr != word.data() + word.size())
      fail(std::string("bad number '") + std::string(word) + "' for " + what);
    if (value < lo || value > hi)
      fail(std::string(what) + " " + std::to_string(value) + " out of range " + std::to_string(lo) + ".." +
           std::to_string(hi));
    return static_cast<std::int32_t>(value);
  }

  // Unchecked sources (a copy of a binary level) take any 32-bit value.
  std::int32_t typeValue(std::string_view w) const {
    return checked_ ? number(w, "type", 1, 32767) : number(w, "type", INT32_MIN, INT32_MAX);
  }
  std::int32_t coordinate(std::string_view w, const char* what) const {
    return checked_ ? number(w, what, -kCoordinateLimit, kCoordinateLimit) : number(w, what, INT32_MIN, INT32_MAX);
  }
  // Legend owners keep this 16-bit range even under `checks off`; an object line then takes any
  // 32-bit owner instead.
  std::int32_t ownerValue(std::string_view w) const { return number(w, "owner", -32768, 32767); }

  void handleLine(std::string_view raw) {
    // Inside a grid a line is a row of cells, not a directive, so it is trimmed but not split into
    // words.
    if (gridOpenLine_ != 0) {
      std::string_view row = trim(raw);
      // Tested before the row is read, so a row of exactly these three letters closes the grid
      // even if the legend defines them all.
      if (row == "end") {
        if (gridRow_ == 0) fail("grid has no rows");
        gridOpenLine_ = 0;
        return;
      }
      // A comment line does not count as a row, so the cells below it keep their height. An empty
      // line goes on to gridLine and is an error.
      if (!row.empty() && row.front() == '#') return;
      gridLine(row);
      return;
    }
    std::vector<std::string_view> w = words(raw);
    if (w.empty()) return;
    std::string_view directive = w[0];
    if (directive == "legend") {
      legendLine(w);
    } else if (directive == "grid") {
      if (w.size() != 3) fail("grid needs X Y (the top-left cell's position)");
      gridX_ = coordinate(w[1], "grid x");
      gridY_ = coordinate(w[2], "grid y");
      gridRow_ = 0;
      // -1 means that the first row will set the width. The legend is not cleared, so later grids
      // can use the same characters.
      gridWidth_ = -1;
      gridOpenLine_ = lineNo_;
    } else if (directive == "end") {
      fail("'end' without a grid");
    } else if (directive == "object") {
      if (w.size() != 4 && w.size() != 5) fail("object needs TYPE X Y [OWNER]");
      std::int32_t t = typeValue(w[1]);
      std::int32_t x = coordinate(w[2], "x");
      std::int32_t y = coordinate(w[3], "y");
      std::int32_t owner =
          w.size() == 5 ? (checked_ ? ownerValue(w[4]) : number(w[4], "owner", INT32_MIN, INT32_MAX)) : 0;
      add(t, x, y, owner);
    } else if (directive == "checks") {
      if (w.size() != 2 || w[1] != "off") fail("checks takes one word: off");
      // Types are range-checked as they are read, so switching later would leave one level read
      // under two sets of rules.
      if (!level_.records.empty() || !legend_.empty()) fail("'checks off' must come before every object and legend");
      checked_ = false;
    } else if (directive == "reserved") {
      if (w.size() != 2) fail("reserved needs one value");
      level_.levelReserved = number(w[1], "reserved", INT32_MIN, INT32_MAX);
    } else if (directive == "artset") {
      if (w.size() != 2) fail("artset needs one value");
      level_.levelArtSet = number(w[1], "artset", INT32_MIN, INT32_MAX);
    } else {
      fail("unknown directive '" + std::string(directive) + "'");
    }
  }

  void legendLine(const std::vector<std::string_view>& w) {
    // The count includes the word `legend` itself; four words would be a DX without its DY, which
    // is refused.
    if (w.size() != 3 && w.size() != 5 && w.size() != 6) fail("legend needs CHAR TYPE [DX DY [OWNER]]");
    if (w[1].size() != 1) fail("legend character '" + std::string(w[1]) + "' is not a single character");
    char c = w[1][0];
    // '.' is an empty cell and '#' begins a comment, so neither can stand for an object. The casts
    // make the test the same whether plain char is signed or not.
    if (c == '.' || c == '#' || static_cast<unsigned char>(c) < 33 || static_cast<unsigned char>(c) > 126)
      fail(std::string("legend character '") + c + "' is reserved or not printable");
    if (legend_.count(c)) fail(std::string("legend character '") + c + "' defined twice");
    LegendEntry e;
    e.type = typeValue(w[2]);
    if (w.size() >= 5) {
      e.dx = number(w[3], "dx", -kCell * 4, kCell * 4);
      e.dy = number(w[4], "dy", -kCell * 4, kCell * 4);
    }
    if (w.size() == 6) e.owner = ownerValue(w[5]);
    legend_[c] = e;
  }

  void gridLine(std::string_view row) {
    if (row.empty()) fail("empty grid row (use '.' for empty cells)");
    int width = static_cast<int>(row.size());
    if (gridWidth_ < 0) gridWidth_ = width;
    if (width != gridWidth_)
      fail("ragged grid: row has " + std::to_string(width) + " cells, the first row has " + std::to_string(gridWidth_));
    for (int col = 0; col < width; ++col) {
      char c = row[static_cast<std::size_t>(col)];
      if (c == '.') continue;
      auto it = legend_.find(c);
      if (it == legend_.end())
        fail(std::string("unknown grid character '") + c + "' in column " + std::to_string(col + 1));
      const LegendEntry& e = it->second;
      // With 48-pixel cells, column 3 of a grid at x = 96 with dx = 8 lands at 96 + 144 + 8 = 248.
      // The sum is 64-bit because an unchecked grid origin may lie near the 32-bit limit.
      long long x = static_cast<long long>(gridX_) + static_cast<long long>(col) * kCell + e.dx;
      long long y = static_cast<long long>(gridY_) + static_cast<long long>(gridRow_) * kCell + e.dy;
      // Holds for grids under `checks off` too, and makes the casts to 32 bits below lossless.
      if (x < -kCoordinateLimit || x > kCoordinateLimit || y < -kCoordinateLimit || y > kCoordinateLimit)
        fail("grid cell in column " + std::to_string(col + 1) + " lies out of range -3000..3000");
      add(e.type, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), e.owner);
    }
    ++gridRow_;
  }

  // Every record enters the level here, whether from an object line or a grid cell. The tests come
  // before the limits and the list are updated, and they need the records in file order because
  // each one is judged against those already added.
  void add(std::int32_t t, std::int32_t x, std::int32_t y, std::int32_t owner) {
    const bool floor = objectType(t).floorMarkers != FloorMarkers::kNone;
    if (checked_ && floor && x < kFirstFloorX)
      warn(lineNo_, "floor block (" + describe(t) + ") at x = " + std::to_string(x) + " lies left of x = 48");
    // The game refuses half a unit and a level beyond its limits, so both hold
    // under `checks off` too, on the 16-bit values the game keeps and in the
    // order its reader checks them. A creature without its body is named on
    // the creature's line, not on that of the record after it.
    const int previousType = level_.records.empty() ? 0 : low16(level_.records.back().type);
    if (const std::string problem = unitPairProblem(previousType, low16(t), recordCount()); !problem.empty())
      failAsTheGame(previousType == kCreatureType ? level_.records.back().line : lineNo_, problem);
    if (const std::string problem = limits_.problemOfAdding(low16(t), low16(x), low16(y)); !problem.empty())
      failAsTheGame(lineNo_, problem);
    limits_.add(low16(t), low16(x), low16(y));
    // The full 32-bit values are stored, although the tests above looked at their low 16 bits, so
    // an unchecked copy keeps its numbers.
    level_.records.push_back(LevelRecord{t, x, y, owner, lineNo_});
  }

  // A block whose top floor marker a body can stand on, covering column x.
  bool floorTopAt(std::int32_t x, std::int32_t top) const {
    for (const LevelRecord& r : level_.records) {
      const ObjectType& rules = objectType(r.type);
      // The marker height must match exactly; a block one pixel higher or lower does not count.
      if (r.y + rules.markerDy != top) continue;
      // A single-marker block supports only its own x, and a spawn block is not accepted as the
      // floor. A large platform supports any x from its left edge to its marker step, both ends
      // included.
      if (r.type != kSpawn && rules.floorMarkers == FloorMarkers::kOne && r.x == x) return true;
      if (rules.floorMarkers == FloorMarkers::kLargePlatform && x >= r.x && x <= r.x + kLargePlatformMarkerStep)
        return true;
    }
    return false;
  }

  void checkLevel() {
    const auto& recs = level_.records;
    // A lone spawn block gets no advice here, because the error at the end already covers it.
    if (recs.front().type == kSpawn && recs.size() > 1)
      warn(recs.front().line, "spawn block at list position 0 (the spawn search never picks it)");
    bool anySpawn = false;
    std::size_t position = 0;
    // Source lines count from 1, so 0 can mean that a channel has not been seen.
    std::array<int, 4> portalLine{};  // first line of each portal channel
    for (const LevelRecord& r : recs) {
      // The game plays a level whose spawn search can reach a spawn block:
      // one after the list's first object.
      const bool reachable = position++ > 0;
      if (r.type == kSpawn) {
        if (reachable) anySpawn = true;
        if (!floorTopAt(r.x, r.y + kCell))
          warn(r.line, "spawn block at (" + std::to_string(r.x) + ", " + std::to_string(r.y) +
                           ") has no floor block directly below it");
      } else if (r.type == kPortal) {
        // Leaving the loop step here also keeps the owner within the four entries of portalLine
        // indexed below.
        if (r.owner < 0 || r.owner > 3) {
          warn(r.line, "portal channel " + std::to_string(r.owner) + " is not 0..3");
          continue;
        }
        if (portalLine[static_cast<std::size_t>(r.owner)] == 0) portalLine[static_cast<std::size_t>(r.owner)] = r.line;
      } else if (r.type == kSpring) {
        // A spring at y = 44 asks for a floor top at 44 + 52 = 96 in the same column.
        if (!floorTopAt(r.x, r.y + kSpringLift))
          warn(r.line, "spring at (" + std::to_string(r.x) + ", " + std::to_string(r.y) +
                           ") is not 52 px above a floor block (put it at X, Y-52)");
      }
    }
    for (int c = 0; c < 4; ++c) {
      // Flipping the lowest bit pairs channel 0 with 1 and 2 with 3. The warning goes to the first
      // portal of the channel that is present.
      int partner = c ^ 1;
      if (portalLine[static_cast<std::size_t>(c)] != 0 && portalLine[static_cast<std::size_t>(partner)] == 0)
        warn(portalLine[static_cast<std::size_t>(c)],
             "portal channel " + std::to_string(c) + " has no partner portal of channel " + std::to_string(partner));
    }
    // Unlike the advice above, this throws, so the warnings gathered so far are not returned.
    if (!anySpawn)
      fail(std::max(lineNo_, 1),
           "the game would refuse the level: no spawn block (type 9) after its first object, so no unit can be placed");
  }

  // A view, not a copy: the caller's text must stay alive until run returns.
  std::string_view source_;
  std::string file_;
  int lineNo_ = 0;
  std::map<char, LegendEntry> legend_;
  // Line of the open `grid` directive, or 0 outside a grid; it is both the mode switch and the
  // place an unclosed grid is reported.
  int gridOpenLine_ = 0;
  std::int32_t gridX_ = 0;
  std::int32_t gridY_ = 0;
  int gridRow_ = 0;
  int gridWidth_ = -1;
  CompiledLevel level_;
  LevelLimits limits_;
  bool checked_ = true;
};

}  // namespace

// The base class is built first, so its message, such as "cave.txt:3: reason", is put together
// before the strings are moved into the members.
LevelError::LevelError(std::string file, int line, std::string reason)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

bool isSingleMarkerBlock(int t) { return objectType(t).floorMarkers == FloorMarkers::kOne; }

CompiledLevel compileLevel(std::string_view source, const std::string& fileName) {
  return Parser(source, fileName).run();
}

// Keeps the records in order with their four values; source lines and warnings serve the messages
// and do not reach the file.
std::vector<std::uint8_t> encodeLevel(const CompiledLevel& level) {
  LevelContents contents;
  contents.records.reserve(level.records.size());
  for (const LevelRecord& r : level.records) contents.records.push_back({r.type, r.x, r.y, r.owner});
  contents.levelReserved = level.levelReserved;
  contents.levelArtSet = level.levelArtSet;
  return dedaru::encodeLevel(contents);
}

}  // namespace dedaru::levelc
