// The headless backend's input script: one event per line, keyed to a pass.
#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "platform/files/shown_text.h"
#include "platform/input/scripted_input.h"
#include "platform/render/software_renderer.h"

namespace dedaru {

namespace {

// std::from_chars takes a minus but no plus, so a leading '+' is stepped over first. The whole
// token must be used up: "12x" stops at the x and is refused, as are an empty token, a lone "+"
// and a number too large for long long. On failure `value` may still have changed, so callers test
// the result first.
bool parseInt(std::string_view token, long long& value) {
  const char* first = token.data();
  const char* last = token.data() + token.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && first != last;
}

// The words of a line, at most kMostWords (one more tells "unexpected").
constexpr std::size_t kMostWords = 5;
// The words are views into the line given to splitWords, so that text must outlive them.
// operator[] does not check `count`; a slot below kMostWords that was not filled reads as an empty
// word.
struct Words {
  std::array<std::string_view, kMostWords> word{};
  std::size_t count = 0;
  std::size_t size() const { return count; }
  std::string_view operator[](std::size_t i) const { return word[i]; }
};

// Counting '\r' as a space lets lines ending in "\r\n" parse; '\n' is absent because
// parseInputScript has already split the text there.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

Words splitWords(std::string_view line) {
  Words words;
  std::size_t at = 0;
  // Words past the fifth are dropped unseen. That is enough, since the longest event uses four
  // (frame, name, two values) and the fifth is the one reported as unexpected.
  while (words.count < kMostWords) {
    while (at < line.size() && isSpace(line[at])) ++at;
    if (at == line.size()) break;
    std::size_t end = at;
    while (end < line.size() && !isSpace(line[end])) ++end;
    words.word[words.count++] = line.substr(at, end - at);
    at = end;
  }
  return words;
}

std::string quoted(std::string_view token) { return "\"" + shownToken(token) + "\""; }

// The reason a line is refused, or empty when `event` was filled.
std::string parseLine(const Words& words, ScriptEvent& event) {
  long long frame = 0;
  if (!parseInt(words[0], frame)) return "frame " + quoted(words[0]) + " is not a number";
  // The upper bound also keeps the cast to int below from losing digits.
  if (frame < 0 || frame > kLastScriptPass) return "frame " + shownToken(words[0]) + " is out of range";
  event.pass = static_cast<int>(frame);
  if (words.size() < 2) return "missing event after the frame";
  const std::string_view name = words[1];
  const std::string shownName = quoted(name);
  // `count` leaves out the frame and the event name, hence the + 2. For "5 key 57", expect(2)
  // finds 3 words where 4 are needed and reports missing values; "5 key 57 down x" has 5, so
  // words[4], the x, is named as unexpected.
  auto expect = [&](std::size_t count) -> std::string {
    if (words.size() < count + 2) return shownName + " needs " + std::to_string(count) + " value(s)";
    if (words.size() > count + 2) return "unexpected " + quoted(words[count + 2]) + " after " + shownName;
    return {};
  };
  auto upDown = [&](std::string_view word, std::int16_t& out) -> std::string {
    if (word == "down")
      out = 1;
    else if (word == "up")
      out = 0;
    else
      return "expected down or up, not " + quoted(word);
    return {};
  };
  long long value = 0;
  if (name == "key") {
    event.kind = ScriptEvent::Kind::Key;
    if (auto error = expect(2); !error.empty()) return error;
    if (!parseInt(words[2], value)) return "key code " + quoted(words[2]) + " is not a number";
    if (value < 0 || value >= kKeyCount) return "key code " + shownToken(words[2]) + " is outside 0..255";
    event.a = static_cast<int>(value);
    return upDown(words[3], event.b);
  }
  if (name == "mouse") {
    event.kind = ScriptEvent::Kind::Mouse;
    if (auto error = expect(2); !error.empty()) return error;
    long long x = 0;
    long long y = 0;
    if (!parseInt(words[2], x) || !parseInt(words[3], y)) return "mouse position is not two numbers";
    // The clamp runs on the long long before the narrowing, so a huge coordinate lands on the edge
    // instead of wrapping: on the 800 by 600 surface, "900 -5" becomes 799, 0.
    event.a = static_cast<int>(std::clamp<long long>(x, 0, SoftwareRenderer::kWidth - 1));
    event.b = static_cast<std::int16_t>(std::clamp<long long>(y, 0, SoftwareRenderer::kHeight - 1));
    return {};
  }
  if (name == "button") {
    event.kind = ScriptEvent::Kind::Button;
    if (auto error = expect(2); !error.empty()) return error;
    if (words[2] == "left")
      event.a = kMouseLeft;
    else if (words[2] == "right")
      event.a = kMouseRight;
    else
      return "expected left or right, not " + quoted(words[2]);
    return upDown(words[3], event.b);
  }
  if (name == "wheel") {
    event.kind = ScriptEvent::Kind::Wheel;
    if (auto error = expect(1); !error.empty()) return error;
    if (!parseInt(words[2], value)) return "wheel steps " + quoted(words[2]) + " are not a number";
    if (value < -1000 || value > 1000) return "wheel steps " + shownToken(words[2]) + " are outside -1000..1000";
    event.a = static_cast<int>(value);
    return {};
  }
  if (name == "click" || name == "select") {
    event.kind = name == "click" ? ScriptEvent::Kind::Click : ScriptEvent::Kind::Select;
    if (auto error = expect(1); !error.empty()) return error;
    if (!parseInt(words[2], value) || value < 0 || value > 1'000'000)
      return "control id " + quoted(words[2]) + " is not a number 0..1000000";
    // Passes are counted from 1 by the waits, and a control event is the answer to a wait, so
    // frame 0 has none to carry it.
    if (event.pass == 0) return "a " + std::string(name) + " needs a frame of 1 or more";
    event.a = static_cast<int>(value);
    return {};
  }
  if (name == "time") {
    event.kind = ScriptEvent::Kind::Time;
    if (auto error = expect(1); !error.empty()) return error;
    // The limit of 2000000000 still fits the 32-bit int in `event.a`.
    if (!parseInt(words[2], value) || value < 0 || value > 2'000'000'000)
      return "time " + quoted(words[2]) + " is not a number of milliseconds 0..2000000000";
    event.a = static_cast<int>(value);
    return {};
  }
  if (name == "close") {
    event.kind = ScriptEvent::Kind::Close;
    // The window id is optional, so expect(), which wants an exact count, does not serve here.
    if (words.size() > 3) return "unexpected " + quoted(words[3]) + " after \"close\"";
    if (words.size() == 3 && (!parseInt(words[2], value) || value < 0 || value > 1))
      return "window id " + quoted(words[2]) + " is not 0 (the game window) or 1 (the file window)";
    // With no id given, `value` still holds its initial 0, so a bare "close" means the game
    // window.
    event.a = static_cast<int>(value);
    if (event.pass == 0) return "a close needs a frame of 1 or more";
    return {};
  }
  return "unknown event " + shownName;
}

// Only the pass is compared, so events of one pass count as equal and a stable sort leaves them in
// script order.
bool byPass(const ScriptEvent& a, const ScriptEvent& b) { return a.pass < b.pass; }

}  // namespace

std::string parseScriptLine(std::string_view line, ScriptEvent& event, bool& isEvent) {
  isEvent = false;
  // The cut is made before the words are split, so a '#' touching a word ends it too: "5
  // close#end" reads as "5 close".
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  const Words words = splitWords(line);
  if (words.size() == 0) return {};
  // Resetting here keeps fields of an earlier line from leaking into this one. A blank or comment
  // line returns before this and leaves `event` untouched; a refused line may leave it half
  // filled, with `isEvent` false.
  event = ScriptEvent{};
  if (std::string reason = parseLine(words, event); !reason.empty()) return reason;
  isEvent = true;
  return {};
}

// Order within a pass carries meaning: a key's down and up in the same pass, if swapped, would
// leave the key held.
void sortByPass(std::vector<ScriptEvent>& events) {
  // A recording is written in pass order: it is not copied to be sorted again.
  if (!std::is_sorted(events.begin(), events.end(), byPass)) std::stable_sort(events.begin(), events.end(), byPass);
}

// A script is taken whole or not at all: the first refused line drops the events gathered so far
// and sets `error`. Empty text gives no events and no error.
ScriptParseResult parseInputScript(std::string_view text) {
  ScriptParseResult result;
  int number = 0;
  for (std::size_t at = 0; at < text.size();) {
    // Blank and comment lines are counted too, so the number in the message matches a text
    // editor's, starting at 1.
    ++number;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    ScriptEvent event;
    bool isEvent = false;
    if (const std::string reason = parseScriptLine(text.substr(at, end - at), event, isEvent); !reason.empty()) {
      result.events.clear();
      result.error = "line " + std::to_string(number) + ": " + reason;
      return result;
    }
    if (isEvent) result.events.push_back(event);
    // Steps over the newline. When the last line has none, `at` ends one past the size and the
    // loop stops.
    at = end + 1;
  }
  sortByPass(result.events);
  return result;
}

// The counterpart of parseLine: pass 12, kind Key, a 57, b 1 gives "12 key 57 down". Values are
// written without a range check, so an event built in code with values outside the parser's limits
// gives a line that parseLine refuses or clamps.
std::string formatScriptEvent(const ScriptEvent& event) {
  std::string text = std::to_string(event.pass) + ' ';
  const auto upDown = [](int down) { return down != 0 ? " down" : " up"; };
  switch (event.kind) {
    case ScriptEvent::Kind::Key:
      return text + "key " + std::to_string(event.a) + upDown(event.b);
    case ScriptEvent::Kind::Mouse:
      return text + "mouse " + std::to_string(event.a) + ' ' + std::to_string(event.b);
    case ScriptEvent::Kind::Button:
      return text + "button " + (event.a == kMouseRight ? "right" : "left") + upDown(event.b);
    case ScriptEvent::Kind::Wheel:
      return text + "wheel " + std::to_string(event.a);
    case ScriptEvent::Kind::Click:
      return text + "click " + std::to_string(event.a);
    case ScriptEvent::Kind::Select:
      return text + "select " + std::to_string(event.a);
    case ScriptEvent::Kind::Close:
      // Window 0 is written in the short form, which parseLine reads back as 0.
      return event.a != 0 ? text + "close " + std::to_string(event.a) : text + "close";
    case ScriptEvent::Kind::Time:
      return text + "time " + std::to_string(event.a);
  }
  // Reached only by a kind that no case names; the text is then just the pass and a space, which
  // the parser refuses for its missing event.
  return text;
}

}  // namespace dedaru
