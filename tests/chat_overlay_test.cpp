// The chat of a network match over the headless platform: the field's
// editing, what the overlay lets through to the game, and the lines shown.
#include "frontend/chat_overlay.h"

#include <gtest/gtest.h>

#include "frontend/panel_input.h"
#include "platform/headless_platform.h"

namespace dedaru {
namespace {

constexpr int kChatButton = 2;
constexpr int kOtherButton = 3;

using K = ScriptEvent::Kind;

TEST(ChatField, TypesWholeCharactersUpToTheLimit) {
  struct Case {
    const char* what;
    std::size_t limit;
    std::vector<std::string> typed;  // "\b" is a Backspace
    std::string text;
    bool full;
  };
  const Case cases[] = {
      {"Cyrillic and Latin", 200, {"При", "vet"}, "Приvet", false},
      {"Backspace takes a whole Cyrillic character", 200, {"жук", "\b"}, "жу", false},
      {"Backspace on an emoji's four bytes", 200, {"a\xf0\x9f\x99\x82", "\b"}, "a", false},
      {"Backspace on nothing", 200, {"\b", "x"}, "x", false},
      {"control characters are left out",
       200,
       {"a\tb\x1b"
        "c\x7f\xc2\x85"},
       "abc",
       false},
      {"broken characters are left out, the next kept",
       200,
       {"a\xd0"
        "b\xff\x80"
        "c\xe2\x82"},
       "abc",
       false},
      {"a character that would pass the limit", 5, {"абв"}, "аб", true},
      {"the limit exactly", 4, {"аб"}, "аб", false},
      {"room again after a Backspace", 5, {"абв", "\b", "x"}, "аx", false},
  };
  for (const Case& c : cases) {
    ChatField field(c.limit);
    for (const std::string& t : c.typed) {
      if (t == "\b")
        field.backspace();
      else
        field.type(t);
    }
    EXPECT_EQ(field.text(), c.text) << c.what;
    EXPECT_EQ(field.full(), c.full) << c.what;
  }
}

// A window with the chat button; the lines the link sent and a clock the test moves.
struct ChatRig {
  HeadlessPlatform machine;
  std::vector<std::string> sent;
  std::vector<ChatShown> arriving;
  std::string refuse;  // what the link answers
  double now = 1000.0;
  ChatOverlay overlay;

  ChatRig()
      : overlay(machine, kChatButton, 40,
                ChatLink{[this](const std::string& text) {
                           if (refuse.empty()) sent.push_back(text);
                           return refuse;
                         },
                         [this] { return std::exchange(arriving, {}); }},
                [this] { return now; }) {
    machine.openWindow(0, 0, 0, 800, 600, "", true, true);
    machine.createButton(0, kChatButton, 0, 0, 10, 10, "Чат");
    machine.createButton(0, kOtherButton, 0, 0, 10, 10, "Играть");
    overlay.releaseMouse(0);  // the match runs
  }
  // One pass as the match reads it: the wait, then the keyboard.
  int pass() {
    const int event = overlay.waitWindowEvent();
    overlay.pollKeyboard();
    return event;
  }
};

TEST(ChatOverlay, TheFieldTakesTheKeysAndEnterSends) {
  ChatRig rig;
  rig.machine.setScript({
      {1, K::Key, kKeyLeft, 1},  // held for the game before the field opens
      {2, K::Click, kChatButton},
      {3, K::Key, kKeySpace, 1},
      {3, K::Key, kKeyBackspace, 1},
      {4, K::Key, kKeyBackspace, 0},
      {4, K::Key, kKeySpace, 0},
      {5, K::Key, kKeyEnter, 1},
      {7, K::Key, kKeyEnter, 0},
  });
  rig.pass();
  EXPECT_TRUE(rig.overlay.keyDown(kKeyLeft));
  rig.pass();  // the click on the button is the overlay's: the match never sees it
  EXPECT_TRUE(rig.overlay.fieldOpen());
  EXPECT_TRUE(rig.machine.textInput()) << "the machine gathers typed text while the field is open";
  EXPECT_NE(rig.overlay.lastControlId(), kChatButton);
  EXPECT_FALSE(rig.overlay.keyDown(kKeyLeft)) << "nothing of the keyboard reaches the game while the field is open";

  rig.machine.typeText("приветы");
  rig.pass();
  EXPECT_FALSE(rig.overlay.keyDown(kKeySpace));
  EXPECT_TRUE(rig.overlay.keyPresses().empty());
  EXPECT_EQ(rig.overlay.typedText(), "");
  EXPECT_EQ(rig.overlay.field().text(), "привет") << "the Backspace after the text takes its last letter";
  rig.pass();
  rig.pass();  // Enter
  EXPECT_FALSE(rig.overlay.fieldOpen());
  EXPECT_FALSE(rig.machine.textInput());
  EXPECT_EQ(rig.sent, std::vector<std::string>{"привет"});
  EXPECT_FALSE(rig.overlay.keyDown(kKeyEnter)) << "the Enter that sent the line does not end the turn";
  EXPECT_TRUE(rig.overlay.keyPresses().empty());
  rig.pass();
  EXPECT_FALSE(rig.overlay.keyDown(kKeyEnter)) << "hidden while it is held";
  EXPECT_TRUE(rig.overlay.keyDown(kKeyLeft)) << "a key held from before is the game's again";
  rig.pass();
  EXPECT_FALSE(rig.overlay.keyDown(kKeyEnter));
}

TEST(ChatOverlay, EscClosesWithoutSendingAndOtherClicksPassThrough) {
  ChatRig rig;
  rig.machine.setScript({
      {1, K::Click, kChatButton},
      {2, K::Key, kKeyEsc, 1},
      {3, K::Key, kKeyEsc, 0},
      {4, K::Click, kOtherButton},
      {5, K::Click, kChatButton},
      {6, K::Click, kChatButton},
  });
  rig.pass();
  rig.machine.typeText("нет");
  rig.pass();
  EXPECT_FALSE(rig.overlay.fieldOpen());
  EXPECT_TRUE(rig.sent.empty());
  EXPECT_FALSE(rig.overlay.keyDown(kKeyEsc)) << "the Esc that closed the field does not pause the game";
  rig.pass();
  EXPECT_EQ(rig.pass(), kEventButton);
  EXPECT_EQ(rig.overlay.lastControlId(), kOtherButton);
  EXPECT_EQ(rig.overlay.eventKind(), kKindClick);
  rig.pass();
  EXPECT_TRUE(rig.overlay.fieldOpen());
  EXPECT_EQ(rig.overlay.lastControlId(), kOtherButton) << "the chat button is never the match's control";
  rig.pass();
  EXPECT_FALSE(rig.overlay.fieldOpen()) << "a second click on the button closes the field";
}

// Another machine plays the turn: the match does not wait on this one, the
// overlay looks at the window itself (each headless wait is a pass of the
// script) and keeps the clicks that are the match's for its next wait.
TEST(ChatOverlay, AMachineNotPlayingTheTurnOpensTheFieldAndKeepsOtherClicks) {
  ChatRig rig;
  rig.machine.setScript({{1, K::Click, kChatButton}, {2, K::Click, kOtherButton}, {3, K::Close, 0}});
  rig.machine.typeText("да");
  rig.overlay.lookAtWindow();
  EXPECT_TRUE(rig.overlay.fieldOpen());
  EXPECT_EQ(rig.overlay.field().text(), "да") << "the keyboard is read while the field is open";
  EXPECT_EQ(rig.overlay.waitWindowEvent(), kEventButton);
  EXPECT_EQ(rig.overlay.lastControlId(), kOtherButton);
  EXPECT_EQ(rig.overlay.eventKind(), kKindClick);
  EXPECT_EQ(rig.overlay.waitWindowEvent(), kEventClose);
  EXPECT_EQ(rig.overlay.closingWindow(), 0);
}

// Before the match and while it is paused no frame is drawn: the button
// opens nothing and the lines wait for the match's frames.
TEST(ChatOverlay, NothingOpensOrShowsWhileNoFrameRuns) {
  ChatRig rig;
  rig.overlay.releaseMouse(1);
  rig.machine.setScript({{1, K::Click, kChatButton}});
  EXPECT_EQ(rig.pass(), kEventNone) << "the click is still the chat's, not the match's";
  EXPECT_FALSE(rig.overlay.fieldOpen());
  rig.arriving.push_back({"host", "ждём"});
  rig.overlay.flipBuffers();
  EXPECT_TRUE(rig.overlay.shown().empty());
  rig.now += 2 * kChatShownMs;
  rig.overlay.releaseMouse(0);
  rig.overlay.flipBuffers();
  ASSERT_EQ(rig.overlay.shown().size(), 1u) << "shown for its time once the match runs";
  EXPECT_EQ(rig.overlay.shown()[0].text, "ждём");
}

TEST(ChatOverlay, ARefusedLineStaysInTheFieldWithANote) {
  ChatRig rig;
  rig.machine.setScript({{1, K::Click, kChatButton}, {2, K::Key, kKeyEnter, 1}, {3, K::Key, kKeyEnter, 0}});
  rig.pass();
  rig.machine.typeText("ещё");
  rig.refuse = "не так часто";
  rig.pass();
  EXPECT_TRUE(rig.overlay.fieldOpen());
  EXPECT_EQ(rig.overlay.field().text(), "ещё");
  ASSERT_EQ(rig.overlay.shown().size(), 1u);
  EXPECT_EQ(rig.overlay.shown()[0].name, "");
  EXPECT_EQ(rig.overlay.shown()[0].text, "не так часто");
}

TEST(ChatOverlay, LinesShowForAFewSecondsNewestLast) {
  ChatRig rig;
  rig.machine.setScript({{3, K::Click, kChatButton}});
  for (int i = 1; i <= 8; ++i) rig.arriving.push_back({"two", std::to_string(i)});
  rig.overlay.flipBuffers();
  ASSERT_EQ(rig.overlay.shown().size(), kChatLinesShown);
  EXPECT_EQ(rig.overlay.shown().front().text, "3");
  EXPECT_EQ(rig.overlay.shown().back().text, "8");
  rig.now += kChatShownMs - 1;
  rig.arriving.push_back({"host", "new"});
  rig.overlay.flipBuffers();
  EXPECT_EQ(rig.overlay.shown().size(), kChatLinesShown);
  rig.now += 2;
  rig.overlay.flipBuffers();
  ASSERT_EQ(rig.overlay.shown().size(), 1u);
  EXPECT_EQ(rig.overlay.shown()[0].text, "new");

  // While the player types, the lines stay; once the field closes they go.
  rig.pass();
  rig.pass();
  rig.pass();
  ASSERT_TRUE(rig.overlay.fieldOpen());
  rig.now += 3 * kChatShownMs;
  rig.overlay.flipBuffers();
  EXPECT_EQ(rig.overlay.shown().size(), 1u);
  rig.overlay.close();
  rig.now += 2000;
  rig.overlay.flipBuffers();
  EXPECT_TRUE(rig.overlay.shown().empty());
}

}  // namespace
}  // namespace dedaru
