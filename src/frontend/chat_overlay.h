// The chat of a network match, over the game's picture: a platform between the
// machine and the match's platform (the network session), so the match sees
// only what the overlay lets through.
//
// A click on the chat button opens a one-line field at the top of the
// picture of a running match (the panels before it and a paused match draw
// no frames to show it over); the keys and the text typed then go into the field and never
// reach the game (nor its recording), and keys pressed there stay hidden
// from the game until they are let go. Enter sends the line, Esc closes the
// field without sending. The lines of the match show at the top of the
// picture for a few seconds, newest last (while the field is open they stay).
// Everything is drawn over the finished picture just before it is
// presented: the game's state never changes.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/chat_field.h"
#include "platform/forwarding_platform.h"

namespace dedaru {

// A line to show: an empty name is the overlay's own note (a line refused).
struct ChatShown {
  std::string name;
  std::string text;
};

// What the overlay asks of the match.
struct ChatLink {
  // Sends a line; empty when it went, else what to tell the player.
  std::function<std::string(const std::string&)> send;
  // The lines sent and received since the last call, oldest first.
  std::function<std::vector<ChatShown>()> take;
};

inline constexpr double kChatShownMs = 6000.0;
inline constexpr std::size_t kChatLinesShown = 6;

class ChatOverlay : public ForwardingPlatform {
 public:
  using Clock = std::function<double()>;  // milliseconds, steadily rising

  // `chatButton`: the push button that opens the field; `limitBytes`: the
  // longest line. The clock times the lines shown (the machine's clock is
  // the game's, which the overlay leaves alone); the system's steady clock
  // when none is given.
  ChatOverlay(Platform& machine, int chatButton, std::size_t limitBytes, ChatLink link, Clock clock = {});

  // What a click on the button, Enter and Esc do; public for the simulator,
  // which types as a player would.
  void open();
  void close();
  void submit();  // sends the field's line; the field closes unless the line was refused
  ChatField& field() { return field_; }
  bool fieldOpen() const { return open_; }
  // The lines shown now, oldest first.
  std::vector<ChatShown> shown() const;

  // After a pass in which the match did not read this machine (another one
  // plays the turn): looks at the window for the chat button's clicks and at
  // the keyboard while the field is open. Other window events are kept for
  // the match's next wait, in order. Only for a window: a headless machine's
  // wait would run its script's pass.
  void lookAtWindow();

  int waitWindowEvent() override;
  int waitWindowEventFor(double milliseconds) override;
  int lastControlId() const override;
  int eventKind() const override;
  int closingWindow() const override;
  void releaseMouse(int release) override;
  void pollKeyboard() override;
  bool keyDown(int scanCode) const override;
  std::span<const KeyPress> keyPresses() const override { return presses_; }
  std::string typedText() const override { return open_ ? std::string() : ForwardingPlatform::typedText(); }
  void flipBuffers() override;

 private:
  struct Event {
    int code = kEventNone;
    int control = 0;
    int kind = kKindNone;
    int window = 0;
  };
  struct Line {
    ChatShown line;
    double since = 0.0;
  };

  // True when the event just taken from the machine was the chat button's (taken here).
  bool takeChatClick(int code);
  // Counts the match's wait; a window event lookAtWindow kept, when there is one.
  std::optional<int> passHeld();
  void readField();
  void hideKeys();
  void note(const std::string& text);
  void takeLines();
  void draw();

  int chatButton_;
  ChatLink link_;
  Clock clock_;
  ChatField field_;
  bool open_ = false;
  std::deque<Line> lines_;

  std::deque<Event> held_;        // window events met by lookAtWindow, for the match's next wait
  std::optional<Event> current_;  // the held event the latest wait returned
  int control_ = 0;               // the latest control the match was shown
  bool pointerFree_ = true;       // as the match last set it: free while no frame runs (panels, a pause)
  bool waited_ = false;           // the match waited on the machine since the last look
  bool polled_ = false;           // ... and read the keyboard

  // Keys the game does not see: pressed while the field was open, until let go.
  std::array<bool, kKeyCount> hidden_{};
  std::array<bool, kKeyCount> heldAtOpen_{};  // down when the field opened (the game's, not the field's)
  std::vector<KeyPress> presses_;
  double backspaceSince_ = -1.0;  // held Backspace repeats
  double backspaceLast_ = 0.0;
};

}  // namespace dedaru
