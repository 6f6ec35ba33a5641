// The headless backend: the input script, the pass semantics the main loop
// relies on, and the busy-wait service that must never hang.
#include "platform/headless_platform.h"

#include <gtest/gtest.h>

namespace dedaru {
namespace {

// The ASSERT leaves only this helper, not the test that called it: after a parse error the
// platform keeps no script, the test is marked failed and still runs on.
void giveScript(HeadlessPlatform& platform, const std::string& text) {
  ScriptParseResult parsed = parseInputScript(text);
  ASSERT_EQ(parsed.error, "");
  platform.setScript(parsed.events);
}

TEST(InputScript, ParsesEveryEventSortedByFrame) {
  const ScriptParseResult parsed = parseInputScript(
      "# a comment line\n"
      "\n"
      "5 key 57 down   # trailing comment\n"
      "2 mouse 900 -4\n"
      "2 button right up\n"
      "3 click 3\n"
      "1 close\n");
  ASSERT_EQ(parsed.error, "");
  // Seven script lines give five events: the comment line and the blank line yield none, and the
  // trailing comment after the key event is dropped.
  ASSERT_EQ(parsed.events.size(), 5u);
  // The close stands last in the text but has frame 1, so it moves to the front; the frame 2 pair,
  // the frame 3 click and the frame 5 key follow.
  EXPECT_EQ(parsed.events[0].kind, ScriptEvent::Kind::Close);
  // Same frame keeps script order; the mouse is clamped to the surface.
  EXPECT_EQ(parsed.events[1].kind, ScriptEvent::Kind::Mouse);
  EXPECT_EQ(parsed.events[1].a, 799);
  EXPECT_EQ(parsed.events[1].b, 0);
  EXPECT_EQ(parsed.events[2].kind, ScriptEvent::Kind::Button);
  EXPECT_EQ(parsed.events[2].a, kMouseRight);
  // For buttons and keys b holds the direction: 0 for up here, 1 for down in the key event below.
  EXPECT_EQ(parsed.events[2].b, 0);
  EXPECT_EQ(parsed.events[3].kind, ScriptEvent::Kind::Click);
  EXPECT_EQ(parsed.events[3].a, 3);
  EXPECT_EQ(parsed.events[4].kind, ScriptEvent::Kind::Key);
  EXPECT_EQ(parsed.events[4].a, 57);
  EXPECT_EQ(parsed.events[4].b, 1);
  EXPECT_EQ(parsed.events[4].pass, 5);
}

TEST(InputScript, RefusesBadLinesNamingTheLine) {
  // The whole message is compared, so its wording is part of the contract. Blank and comment lines
  // still count towards the line number. A frame of -1 parses and fails the range check, while
  // twenty nines overflow and are reported as not a number.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 jump", "line 1: unknown event \"jump\""},
      {"\n\n  x key 1 down", "line 3: frame \"x\" is not a number"},
      {"-1 close", "line 1: frame -1 is out of range"},
      {"4", "line 1: missing event after the frame"},
      {"1 key 256 down", "line 1: key code 256 is outside 0..255"},
      {"1 key 12 pressed", "line 1: expected down or up, not \"pressed\""},
      {"1 key 12", "line 1: \"key\" needs 2 value(s)"},
      {"1 mouse 3 4 5", "line 1: unexpected \"5\" after \"mouse\""},
      {"1 mouse 3 y", "line 1: mouse position is not two numbers"},
      {"1 button middle down", "line 1: expected left or right, not \"middle\""},
      {"1 click three", "line 1: control id \"three\" is not a number 0..1000000"},
      {"# ok\n2 close now", "line 2: window id \"now\" is not 0 (the game window) or 1 (the file window)"},
      {"2 close 2", "line 1: window id \"2\" is not 0 (the game window) or 1 (the file window)"},
      {"2 close 1 now", "line 1: unexpected \"now\" after \"close\""},
      {"0 click 3", "line 1: a click needs a frame of 1 or more"},
      {"1 wheel up", "line 1: wheel steps \"up\" are not a number"},
      {"1 wheel 1001", "line 1: wheel steps 1001 are outside -1000..1000"},
      {"99999999999999999999 close", "line 1: frame \"99999999999999999999\" is not a number"},
  };
  for (const auto& c : cases) {
    const ScriptParseResult parsed = parseInputScript(c.text);
    EXPECT_EQ(parsed.error, c.error) << c.text;
    // A refused script hands over no events at all. EXPECT instead of ASSERT lets the remaining
    // rows run after a failure, and the printed text tells which row it was.
    EXPECT_TRUE(parsed.events.empty()) << c.text;
  }
}

// Input reaches the game in two steps: waitWindowEvent starts a pass and takes the events due in
// it, then pollKeyboard and pollMouse make keys, pointer and buttons visible. Clicks and closes
// need no poll, since the wait itself returns them.
TEST(HeadlessPlatform, EventsTakeEffectAtTheirPassAndShowAtThePoll) {
  HeadlessPlatform p;
  giveScript(p,
             "0 mouse 10 20\n"
             "2 key 57 down\n"
             "2 mouse 100 200\n"
             "2 button left down\n"
             "3 click 3\n"
             "4 close\n");
  // Frame-0 input is there before the first wait.
  p.pollMouse();
  EXPECT_EQ(p.mouseX(), 10);
  EXPECT_EQ(p.mouseY(), 20);

  EXPECT_EQ(p.waitWindowEvent(), kEventNone);  // pass 1: paused, nothing scripted
  EXPECT_EQ(p.eventKind(), kKindNone);
  EXPECT_EQ(p.waitWindowEvent(), kEventNone);  // pass 2
  EXPECT_FALSE(p.keyDown(kKeySpace));          // not polled yet
  p.pollKeyboard();
  p.pollMouse();
  EXPECT_TRUE(p.keyDown(kKeySpace));
  EXPECT_EQ(p.mouseX(), 100);
  EXPECT_EQ(p.mouseY(), 200);
  EXPECT_TRUE(p.mouseButton(kMouseLeft));
  EXPECT_FALSE(p.mouseButton(kMouseRight));

  EXPECT_EQ(p.waitWindowEvent(), kEventButton);  // pass 3: the click
  EXPECT_EQ(p.lastControlId(), 3);
  EXPECT_EQ(p.eventKind(), kKindClick);

  // From here a wait with nothing scripted returns kEventMouseMove instead of kEventNone, until
  // releaseMouse(1) switches back. The scripted close still takes precedence in its own pass.
  p.releaseMouse(0);                            // the game runs: one event per frame
  EXPECT_EQ(p.waitWindowEvent(), kEventClose);  // pass 4
  EXPECT_EQ(p.lastControlId(), 3);              // the id stays
  EXPECT_EQ(p.eventKind(), kKindNone);          // the kind does not
  EXPECT_EQ(p.waitWindowEvent(), kEventMouseMove);
  p.releaseMouse(1);
  EXPECT_EQ(p.waitWindowEvent(), kEventNone);
  // Six waits were made; the polls in between do not count as passes.
  EXPECT_EQ(p.passes(), 6);
}

TEST(HeadlessPlatform, WheelStepsAddUpUntilTheNextMousePoll) {
  HeadlessPlatform p;
  giveScript(p, "1 wheel 2\n1 wheel -5\n2 wheel 1\n");
  p.waitWindowEvent();
  EXPECT_EQ(p.mouseWheel(), 0) << "input shows at the poll";
  p.pollMouse();
  // Both steps of frame 1 are summed: 2 - 5 = -3.
  EXPECT_EQ(p.mouseWheel(), -3);
  p.pollMouse();
  EXPECT_EQ(p.mouseWheel(), 0) << "each step is seen once";
  p.waitWindowEvent();
  p.pollMouse();
  EXPECT_EQ(p.mouseWheel(), 1);
}

TEST(HeadlessPlatform, ADisabledButtonCannotBeClicked) {
  HeadlessPlatform p;
  giveScript(p, "1 click 3\n2 click 4\n");
  p.openWindow(0, 0, 0, 800, 600, "Dedaru.", true, true);
  p.createButton(0, 3, 230, 10, 100, 25, "Играть");
  p.createButton(0, 4, 340, 10, 100, 25, "Выход");
  // Only button 3 is disabled, so the click on button 4 in the next pass shows that the block
  // holds for one control, not for the window. In the pass test above a click arrives with no
  // button created at all.
  p.enableButton(3, false);
  EXPECT_EQ(p.waitWindowEvent(), kEventNone);
  EXPECT_EQ(p.eventKind(), kKindNone);
  // The blocked click leaves the id at its starting 0, as if nothing had been scripted.
  EXPECT_EQ(p.lastControlId(), 0);
  EXPECT_EQ(p.waitWindowEvent(), kEventButton);
  EXPECT_EQ(p.lastControlId(), 4);
}

TEST(HeadlessPlatform, WaitLeftButtonReleaseTakesEventsAheadUpToTheRelease) {
  HeadlessPlatform p;
  giveScript(p,
             "1 button left down\n"
             "5 mouse 300 300\n"
             "6 close\n"
             "7 button left up\n"
             "8 key 28 down\n");
  p.waitWindowEvent();
  p.pollMouse();
  ASSERT_TRUE(p.mouseButton(kMouseLeft));
  // The wait runs ahead through the script inside pass 1: it applies the move of frame 5, keeps
  // the close of frame 6 and stops at the release of frame 7.
  p.waitLeftButtonRelease();
  EXPECT_EQ(p.passes(), 1);  // no pass went by
  EXPECT_FALSE(p.mouseButton(kMouseLeft));
  // No poll has run since the wait, so the wait itself must make the moved pointer and the raised
  // button visible.
  EXPECT_EQ(p.mouseX(), 300);
  // The close met on the way is not lost; events after the release stay for their pass.
  EXPECT_EQ(p.waitWindowEvent(), kEventClose);
  p.pollKeyboard();
  EXPECT_FALSE(p.keyDown(kKeyEnter));
  // The close was returned by pass 2, so six more waits reach pass 8, where the Enter key is
  // scripted.
  for (int pass = 3; pass <= 8; ++pass) p.waitWindowEvent();
  p.pollKeyboard();
  EXPECT_TRUE(p.keyDown(kKeyEnter));
}

TEST(HeadlessPlatform, WaitLeftButtonReleaseWithoutAReleaseInTheScriptReturns) {
  HeadlessPlatform p;
  giveScript(p, "1 button left down\n2 key 1 down\n");
  p.waitWindowEvent();
  p.pollMouse();
  ASSERT_TRUE(p.mouseButton(kMouseLeft));
  // The script holds no release, so waiting for one would never end; the platform must raise the
  // button by itself.
  p.waitLeftButtonRelease();
  EXPECT_FALSE(p.mouseButton(kMouseLeft));
  p.waitLeftButtonRelease();  // already up, and nothing left: returns at once
  EXPECT_EQ(p.passes(), 1);
}

TEST(HeadlessPlatform, ClockRandomAndStateForTests) {
  HeadlessPlatform a(7);
  HeadlessPlatform b(7);
  // Equal seeds must give equal sequences, which is what makes a run repeatable.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.randomInt(1000), b.randomInt(1000));
  EXPECT_EQ(a.ticks(), a.ticks());  // the default clock stands still
  a.setTickStep(2.5);
  // Each reading moves the clock on by the step, so two readings in a row differ by exactly 2.5.
  const double t0 = a.ticks();
  EXPECT_DOUBLE_EQ(a.ticks() - t0, 2.5);

  a.failLayer(Layer::Mouse);
  EXPECT_FALSE(a.startLayer(Layer::Mouse));
  EXPECT_TRUE(a.startLayer(Layer::Sound));
  a.stopLayer(Layer::Quad);
  a.stopLayer(Layer::Memory);
  // Stops are recorded in call order, even for layers that were not started here.
  EXPECT_EQ(a.stoppedLayers(), (std::vector<Layer>{Layer::Quad, Layer::Memory}));

  EXPECT_TRUE(a.openWindow(0, 0, 0, 800, 600, "Dedaru.", true, true));
  a.createButton(0, 3, 230, 10, 100, 25, "Играть");
  EXPECT_TRUE(a.buttonEnabled(3));
  a.enableButton(3, false);
  EXPECT_FALSE(a.buttonEnabled(3));
  EXPECT_FALSE(a.windowOpen(1));
  // A file list needs its window to be open: the same call fails here and succeeds once window 1
  // exists.
  EXPECT_FALSE(a.createFileList(1, 0, 10, 10, 380, 180, "/tmp/Tur"));  // no window 1 yet
  EXPECT_TRUE(a.openWindow(1, 0, 0, 400, 200, "Сохранить файл", true, true));
  EXPECT_TRUE(a.createFileList(1, 0, 10, 10, 380, 180, "/tmp/Tur"));
  EXPECT_EQ(a.fileListFolder(), "/tmp/Tur");
  a.messageBox("Error", "Can't open the sprite system");
  EXPECT_EQ(a.messages(), std::vector<std::string>{"Error: Can't open the sprite system"});
  a.playSound(5, kSoundLoop);
  EXPECT_EQ(a.playedSounds(), (std::vector<std::pair<int, int>>{{5, kSoundLoop}}));
  // The flag starts out true, and releaseMouse(0) clears it.
  EXPECT_TRUE(a.mouseReleased());
  a.releaseMouse(0);
  EXPECT_FALSE(a.mouseReleased());
}

}  // namespace
}  // namespace dedaru
