#include "frontend/chat_overlay.h"

#include <algorithm>
#include <chrono>

#include "frontend/panel.h"
#include "frontend/panel_input.h"
#include "platform/translation.h"

namespace dedaru {

namespace {

// The picture's width is the surface's, 800: the lines and the field keep
// clear of its edges, and start below the window's push buttons, which the
// window draws over the top of the picture (y 10 to 35).
constexpr int kLeft = 10;
constexpr int kWidth = 780;
constexpr int kTop = 42;
constexpr int kLineHeight = 18;
constexpr int kFieldHeight = 24;
// Rows of text the lines may take at most, the field's aside.
constexpr std::size_t kRowsShown = 8;
// A held Backspace repeats after a moment, as in any text field.
constexpr double kRepeatDelayMs = 450.0;
constexpr double kRepeatMs = 40.0;
// Window events looked at in one look: far more than a pass brings.
constexpr int kLooksPerPass = 32;
constexpr std::size_t kHeldEvents = 64;

constexpr std::uint32_t kLineBack = rgb(20, 26, 40);
constexpr std::uint32_t kNoteText = rgb(255, 170, 150);

double steadyMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ChatOverlay::ChatOverlay(Platform& machine, int chatButton, std::size_t limitBytes, ChatLink link, Clock clock)
    : ForwardingPlatform(machine),
      chatButton_(chatButton),
      link_(std::move(link)),
      clock_(clock ? std::move(clock) : Clock(steadyMilliseconds)),
      field_(limitBytes),
      control_(machine.lastControlId()) {}

void ChatOverlay::open() {
  if (open_) return;
  open_ = true;
  field_.clear();
  ForwardingPlatform::setTextInput(true);
  // Keys already held belong to the game: it sees them again once the field closes.
  for (int code = 0; code < kKeyCount; ++code)
    heldAtOpen_[static_cast<std::size_t>(code)] = ForwardingPlatform::keyDown(code);
  backspaceSince_ = -1.0;
}

void ChatOverlay::close() {
  if (!open_) return;
  open_ = false;
  field_.clear();
  ForwardingPlatform::setTextInput(false);
  // The lines kept while the player typed go as their time is up.
  const double now = clock_();
  for (Line& l : lines_) l.since = std::max(l.since, now - kChatShownMs + 1500.0);
}

void ChatOverlay::submit() {
  if (!open_) return;
  const std::string text = field_.text();
  const std::string refused = link_.send ? link_.send(text) : std::string();
  if (!refused.empty()) {
    note(refused);  // the line stays in the field, to send again
    return;
  }
  close();
}

void ChatOverlay::note(const std::string& text) {
  lines_.push_back(Line{ChatShown{std::string(), text}, clock_()});
  while (lines_.size() > kChatLinesShown) lines_.pop_front();
}

std::vector<ChatShown> ChatOverlay::shown() const {
  std::vector<ChatShown> out;
  for (const Line& l : lines_) out.push_back(l.line);
  return out;
}

// --- window events ------------------------------------------------------------

bool ChatOverlay::takeChatClick(int code) {
  if (code != kEventButton || ForwardingPlatform::lastControlId() != chatButton_) return false;
  // The field opens over a running match's picture only: the panels before
  // the match and a paused match draw no frame that could show it.
  if (ForwardingPlatform::eventKind() == kKindClick) {
    if (open_)
      close();
    else if (!pointerFree_)
      open();
  }
  return true;
}

std::optional<int> ChatOverlay::passHeld() {
  waited_ = true;
  current_.reset();
  if (held_.empty()) return std::nullopt;
  const Event event = held_.front();
  held_.pop_front();
  current_ = event;
  if (event.code == kEventButton) control_ = event.control;
  return event.code;
}

int ChatOverlay::waitWindowEvent() {
  if (const std::optional<int> held = passHeld()) return *held;
  const int code = ForwardingPlatform::waitWindowEvent();
  // The pass of a click on the chat button is an ordinary one for the match.
  if (takeChatClick(code)) return pointerFree_ ? kEventNone : kEventMouseMove;
  if (code == kEventButton) control_ = ForwardingPlatform::lastControlId();
  return code;
}

void ChatOverlay::releaseMouse(int release) {
  pointerFree_ = release != 0;
  ForwardingPlatform::releaseMouse(release);
}

int ChatOverlay::waitWindowEventFor(double milliseconds) {
  if (const std::optional<int> held = passHeld()) return *held;
  const int code = ForwardingPlatform::waitWindowEventFor(milliseconds);
  if (takeChatClick(code)) return kEventNone;
  if (code == kEventButton) control_ = ForwardingPlatform::lastControlId();
  return code;
}

int ChatOverlay::lastControlId() const { return control_; }
int ChatOverlay::eventKind() const { return current_ ? current_->kind : ForwardingPlatform::eventKind(); }
int ChatOverlay::closingWindow() const { return current_ ? current_->window : ForwardingPlatform::closingWindow(); }

void ChatOverlay::lookAtWindow() {
  if (!waited_) {
    for (int i = 0; i < kLooksPerPass; ++i) {
      const int code = ForwardingPlatform::waitWindowEventFor(0.0);
      if (code == kEventNone || takeChatClick(code)) continue;
      // Kept for the match's next wait, a bounded few: a spectator's match may never wait here.
      if ((code == kEventButton || code == kEventClose) && held_.size() < kHeldEvents)
        held_.push_back(Event{code, ForwardingPlatform::lastControlId(), ForwardingPlatform::eventKind(),
                              ForwardingPlatform::closingWindow()});
    }
  }
  if (open_ && !polled_) pollKeyboard();
  waited_ = false;
  polled_ = false;
}

// --- the keyboard ---------------------------------------------------------------

void ChatOverlay::pollKeyboard() {
  polled_ = true;
  ForwardingPlatform::pollKeyboard();
  hideKeys();
  if (open_) readField();
  presses_.clear();
  if (!open_)
    for (const KeyPress& press : ForwardingPlatform::keyPresses())
      if (!hidden_[static_cast<std::size_t>(press.scanCode)]) presses_.push_back(press);
}

void ChatOverlay::hideKeys() {
  for (int code = 0; code < kKeyCount; ++code) {
    const auto k = static_cast<std::size_t>(code);
    const bool down = ForwardingPlatform::keyDown(code);
    if (!down) {
      hidden_[k] = false;
      heldAtOpen_[k] = false;
    } else if (open_ && !heldAtOpen_[k]) {
      hidden_[k] = true;
    }
  }
  if (open_)
    for (const KeyPress& press : ForwardingPlatform::keyPresses())
      hidden_[static_cast<std::size_t>(press.scanCode)] = ForwardingPlatform::keyDown(press.scanCode);
}

void ChatOverlay::readField() {
  field_.type(ForwardingPlatform::typedText());
  for (const KeyPress& press : ForwardingPlatform::keyPresses()) {
    if (press.scanCode == kKeyBackspace) {
      field_.backspace();
      backspaceSince_ = clock_();
      backspaceLast_ = backspaceSince_;
    } else if (press.scanCode == kKeyEnter) {
      submit();
    } else if (press.scanCode == kKeyEsc) {
      close();
    }
    if (!open_) return;
  }
  if (!ForwardingPlatform::keyDown(kKeyBackspace)) {
    backspaceSince_ = -1.0;
  } else if (backspaceSince_ >= 0.0) {
    const double now = clock_();
    if (now - backspaceSince_ >= kRepeatDelayMs) {
      for (; backspaceLast_ + kRepeatMs <= now; backspaceLast_ += kRepeatMs) field_.backspace();
    }
  }
}

bool ChatOverlay::keyDown(int scanCode) const {
  if (scanCode < 0 || scanCode >= kKeyCount) return false;
  if (open_ || hidden_[static_cast<std::size_t>(scanCode)]) return false;
  return ForwardingPlatform::keyDown(scanCode);
}

// --- the picture ------------------------------------------------------------------

void ChatOverlay::takeLines() {
  if (link_.take)
    for (ChatShown& line : link_.take()) lines_.push_back(Line{std::move(line), clock_()});
  while (lines_.size() > kChatLinesShown) lines_.pop_front();
  if (open_) return;
  const double now = clock_();
  while (!lines_.empty() && now - lines_.front().since >= kChatShownMs) lines_.pop_front();
}

void ChatOverlay::flipBuffers() {
  // The panels present only when they change: lines drawn over them would
  // stay after their time. They wait for the match's frames, and show then.
  if (open_ || !pointerFree_) {
    takeLines();
    if (open_ || !lines_.empty()) draw();
  }
  ForwardingPlatform::flipBuffers();
}

void ChatOverlay::draw() {
  Platform& p = inner();
  // Each line broken to the width, its name in front; the newest that fit
  // in kRowsShown rows (a long line takes three).
  struct Drawn {
    std::string prefix;
    int nameWidth;
    std::vector<std::string> rows;
  };
  std::vector<Drawn> drawn;
  std::size_t rows = 0;
  for (auto l = lines_.rbegin(); l != lines_.rend(); ++l) {
    Drawn d{l->line.name.empty() ? std::string() : l->line.name + ": ", 0, {}};
    p.beginScreenDrawing();
    p.setFont(kPanelFont);
    d.nameWidth = p.textWidth(d.prefix);
    p.endScreenDrawing();
    d.rows = wrapText(p, l->line.text, kWidth - 12 - d.nameWidth);
    if (d.rows.empty()) d.rows.emplace_back();
    if (rows + d.rows.size() > kRowsShown && !drawn.empty()) break;
    rows += d.rows.size();
    drawn.push_back(std::move(d));
  }
  int y = kTop;
  for (auto d = drawn.rbegin(); d != drawn.rend(); ++d) {
    const int height = static_cast<int>(d->rows.size()) * kLineHeight + 4;
    // A box as wide as the line, so a short one hides little of the picture.
    p.beginScreenDrawing();
    p.setFont(kPanelFont);
    int widest = 0;
    for (const std::string& row : d->rows) widest = std::max(widest, p.textWidth(row));
    p.setDrawMode(0);
    p.fillBox(kLeft, y, std::min(kWidth, d->nameWidth + widest + 14), height, kLineBack);
    p.endScreenDrawing();
    if (!d->prefix.empty()) drawPanelText(p, kLeft + 6, y + 2, d->prefix, kPanelGold);
    for (std::size_t i = 0; i < d->rows.size(); ++i)
      drawPanelText(p, kLeft + 6 + d->nameWidth, y + 2 + static_cast<int>(i) * kLineHeight, d->rows[i],
                    d->prefix.empty() ? kNoteText : kPanelText);
    y += height + 2;
  }
  if (!open_) return;

  const std::string label = tr("Чат:");
  p.beginScreenDrawing();
  p.setFont(kPanelFont);
  const int labelWidth = p.textWidth(label);
  p.setDrawMode(0);
  p.fillBox(kLeft - 2, y - 2, kWidth + 4, kFieldHeight + 4, field_.full() ? kPanelGold : kPanelEdge);
  p.fillBox(kLeft, y, kWidth, kFieldHeight, kPanelBack);
  // The end of a line wider than the field, as the player types it.
  const int room = kWidth - labelWidth - 24;
  std::string text = field_.text() + "_";
  while (text.size() > 1 && p.textWidth(text) > room) {
    std::size_t cut = 1;
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) ++cut;
    text.erase(0, cut);
  }
  p.endScreenDrawing();
  const int textY = y + (kFieldHeight - 14) / 2;
  drawPanelText(p, kLeft + 6, textY, label, kPanelGold);
  drawPanelText(p, kLeft + 14 + labelWidth, textY, text, kPanelText);
  if (field_.empty())
    drawPanelText(p, kLeft + 30 + labelWidth, textY, tr("Enter — отправить, Esc — закрыть"), kPanelDim);
}

}  // namespace dedaru
