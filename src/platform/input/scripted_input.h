// Input driven by a script of events keyed to main-loop passes: what the game's
// polls, waits and busy waits see. The headless backend reads its input from
// it, and so do the match recorder and the replay viewer, so a recorded match
// and its replay see the very same input by construction.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace dedaru {

// One scripted input event; it takes effect at the pass (1, 2, ...) given.
// Kept small: a long recording holds millions of them.
struct ScriptEvent {
  enum class Kind : std::uint8_t { Key, Mouse, Button, Wheel, Click, Select, Close, Time };
  ScriptEvent() = default;
  ScriptEvent(int passNumber, Kind eventKind, int first, int second = 0)
      : pass(passNumber), a(first), b(static_cast<std::int16_t>(std::clamp(second, -32768, 32767))), kind(eventKind) {}

  int pass = 0;
  int a = 0;           // Key: scan code; Mouse: x; Button: 1 left, 2 right; Click, Select: control id;
                       // Close: window id; Wheel: steps; Time: milliseconds
  std::int16_t b = 0;  // Key/Button: 1 down, 0 up; Mouse: y
  Kind kind = Kind::Key;
};
static_assert(sizeof(ScriptEvent) == 12, "a recording's events stay compact");

// The latest pass a script line may name.
inline constexpr long long kLastScriptPass = 1'000'000'000;

struct ScriptParseResult {
  std::vector<ScriptEvent> events;  // sorted by pass, stable
  std::string error;                // "line N: reason" when the script is refused
};

// Parses "FRAME EVENT ..." lines: `key 57 down`, `key 57 up`, `mouse 400 300`,
// `button left down`, `button right up`, `wheel -1`, `click 3`, `select 0`, `close` (the
// game window's close box) or `close 1` (the file window's), `time 1234`;
// '#' starts a comment. `select` is a control event that is not a click (a
// choice in the file window's list): it names the control and nothing else.
// Frame 0 key, mouse and button events set the input
// before the first wait. Mouse positions are clamped to the surface. `time`
// says when the pass began in a recorded match (milliseconds from its start);
// it paces a replay in the window and changes nothing in the game.
ScriptParseResult parseInputScript(std::string_view text);

// One line of a script (its newline left off, a carriage return before it
// allowed): `isEvent` when it holds an event, none for a blank or comment line;
// the reason when it is refused, its tokens cut and escaped for the message.
std::string parseScriptLine(std::string_view line, ScriptEvent& event, bool& isEvent);

// Sorts by pass, keeping the order within a pass; a sorted list is not copied.
void sortByPass(std::vector<ScriptEvent>& events);

// The text of one event as parseInputScript reads it, without a newline.
std::string formatScriptEvent(const ScriptEvent& event);

// Pass k is the k-th return of beginPass (the game's window-event wait); the
// script events of pass k take effect then (input shows at the next poll). A
// pass without a click or close gives the per-frame mouse-move event while the
// mouse is captured and kEventNone while it is free. waitLeftButtonRelease
// takes script events ahead of their pass, in order, up to the left button's
// release (a click or close met on the way waits for the next pass); without
// one it ends as if released. The mouse starts at the surface centre
// (400, 300), no key or button held, the mouse free.
class ScriptedInput {
 public:
  void setScript(std::vector<ScriptEvent> events);
  // Adds an event after every one given so far (its pass is not before theirs).
  // An event of the current pass or earlier takes effect at once, as if this
  // pass's wait had met it; a later one waits for its pass or a busy wait.
  void append(const ScriptEvent& event);
  // After this many passes every wait answers the close request. -1: no limit.
  void setPassLimit(int passes) { passLimit_ = passes; }

  // The window-event wait: the next pass.
  int beginPass();
  int passes() const { return passes_; }
  int lastControlId() const { return lastControl_; }
  int eventKind() const { return kind_; }
  // The window of the close request this pass's wait returned (0 the game's).
  int closingWindow() const { return closingWindow_; }
  // True when no script event is left for a later pass or busy wait.
  bool finished() const { return nextEvent_ >= script_.size(); }
  const std::vector<ScriptEvent>& script() const { return script_; }

  // The buttons, so a click on a disabled one is lost as on the desktop.
  void createButton(int id) { buttons_[id] = true; }
  void enableButton(int id, bool enabled);
  bool buttonEnabled(int id) const;
  void releaseMouse(int release) { mouseReleased_ = release != 0; }
  bool mouseReleased() const { return mouseReleased_; }

  void pollKeyboard();
  bool keyDown(int scanCode) const {
    return scanCode >= 0 && scanCode < kKeyCount && keys_[static_cast<std::size_t>(scanCode)];
  }
  // The key events that went down before the latest pollKeyboard, with Ctrl
  // and Shift as the script held them at that event.
  std::span<const KeyPress> keyPresses() const { return presses_; }
  void pollMouse();
  int mouseX() const { return x_; }
  int mouseY() const { return y_; }
  bool mouseButton(int button) const {
    return (button == kMouseLeft || button == kMouseRight) && mouseButtons_[static_cast<std::size_t>(button)];
  }
  // Steps the wheel turned before the latest pollMouse.
  int mouseWheel() const { return wheel_; }
  void waitLeftButtonRelease();

  // The input as the script has left it so far, before any poll copies it.
  bool liveKey(int scanCode) const { return liveKeys_[static_cast<std::size_t>(scanCode)]; }
  int liveX() const { return liveX_; }
  int liveY() const { return liveY_; }
  bool liveButton(int button) const { return liveButtons_[static_cast<std::size_t>(button)]; }

 private:
  void apply(const ScriptEvent& event);

  std::vector<ScriptEvent> script_;
  std::size_t nextEvent_ = 0;
  int passes_ = 0;
  int passLimit_ = -1;
  std::map<int, bool> buttons_;  // id -> enabled
  bool mouseReleased_ = true;

  std::array<bool, kKeyCount> liveKeys_{};
  std::array<bool, kKeyCount> keys_{};
  std::vector<KeyPress> livePresses_;  // since the last poll
  std::vector<KeyPress> presses_;
  int liveX_ = 400;
  int liveY_ = 300;
  std::array<bool, 3> liveButtons_{};
  int x_ = 400;
  int y_ = 300;
  std::array<bool, 3> mouseButtons_{};
  int liveWheel_ = 0;  // steps turned since the last poll
  int wheel_ = 0;

  int lastControl_ = 0;
  int kind_ = kKindNone;
  // A click or close met by waitLeftButtonRelease, kept for the next wait.
  bool pendingClick_ = false;
  int pendingClickId_ = 0;
  bool pendingSelect_ = false;
  int pendingSelectId_ = 0;
  bool pendingClose_ = false;
  int pendingCloseWindow_ = 0;
  int closingWindow_ = 0;
};

}  // namespace dedaru
