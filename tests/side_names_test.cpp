// Side names from the setup: typed on the panel, carried by the match's
// sides (so that match's dump shows them) and by its recording, and the
// default names leaving everything as it was; the message box's wrapping.
#include <gtest/gtest.h>

#include <string>

#include "frontend/setup_panel.h"
#include "platform/fonts/fonts.h"
#include "platform/text_wrap.h"
#include "replay/recording.h"
#include "shell/state_dump.h"
#include "support/test_game.h"

namespace dedaru {
namespace {

PanelInput typed(const std::string& text, std::vector<int> keys = {}) {
  PanelInput in;
  in.text = text;
  in.keys = std::move(keys);
  return in;
}

PanelInput clickAt(int x, int y) {
  PanelInput in;
  in.mouseX = x;
  in.mouseY = y;
  in.pressed = true;
  in.moved = true;
  return in;
}

TEST(SideNames, TypedOnTheSetupPanelWithinTheirLength) {
  SetupPanel panel({{"/a/Tur/1.txt", "Основной уровень"}}, MatchSetup{});
  panel.setDefaultNames({"", "Zarpo", "Zuzuz Edir", "Zuzuz Edir2"});
  EXPECT_EQ(panel.buildRows()[2].label, "Zuzuz Edir");
  // A click on side 2's name (left of its choices) starts typing it anew.
  panel.handle(clickAt(200, 216 + 2 * 26 + 8));
  ASSERT_EQ(panel.editingName(), 2);
  panel.handle(typed("Лисы", {kKey1}));  // keys do not step the rows meanwhile
  EXPECT_EQ(panel.setup().seats.of(1), Seat::Person);
  panel.handle(typed("!\x01", {kKeyBackspace}));  // control characters are not taken
  panel.handle(typed("", {kKeyEnter}));
  EXPECT_EQ(panel.editingName(), 0);
  EXPECT_EQ(panel.setup().sideNames[2], "Лисы");
  EXPECT_EQ(panel.buildRows()[2].label, "Лисы");
  // At most kLongestSideName characters; the side's own name typed again is no new name.
  panel.handle(clickAt(200, 216 + 3 * 26 + 8));
  panel.handle(typed(std::string(30, 'x') + "яяя"));
  panel.handle(typed("", {kKeyEnter}));
  EXPECT_EQ(characterCount(panel.setup().sideNames[3]), static_cast<int>(kLongestSideName));
  panel.handle(clickAt(200, 216 + 1 * 26 + 8));
  panel.handle(typed("", std::vector<int>(40, kKeyBackspace)));
  panel.handle(typed("Zarpo", {kKeyEnter}));
  EXPECT_EQ(panel.setup().sideNames[1], "");
}

TEST(SideNames, ARenamedSideIsSideRecordStateAndTheDefaultsChangeNothing) {
  testing::TestGame plain;
  startMatchState(plain.game);
  testing::TestGame renamed;
  renamed.game.rules.sideNames[2] = "Лисы";
  startMatchState(renamed.game);
  const std::string a = dumpState(plain.game, 0);
  const std::string b = dumpState(renamed.game, 0);
  EXPECT_NE(a, b);
  EXPECT_NE(b.find("Лисы"), std::string::npos);
  EXPECT_EQ(renamed.game.findSide(2)->name, "Лисы");
  EXPECT_EQ(renamed.game.findSide(1)->name, plain.game.findSide(1)->name);

  RecordingHeader header;
  header.version = "1";
  header.seed = 5;
  header.levelHash = "0123456789abcdef";
  header.levelFile = "/x/1.txt";
  header.started = "2026-12-18 20:01:02";
  EXPECT_EQ(formatRecordingHeader(header).find("side-name"), std::string::npos);
  header.sideNames[2] = "Лисы";
  header.sideNames[3] = "Кролики и\nкошки";
  const Recording back = readRecording(formatRecordingHeader(header) + "1 click 3\n");
  ASSERT_EQ(back.error, "");
  EXPECT_EQ(back.header.sideNames[2], "Лисы");
  EXPECT_EQ(back.header.sideNames[3], "Кролики и кошки");
  EXPECT_EQ(back.header.sideNames[1], "");
  EXPECT_NE(readRecording(formatRecordingHeader(
                              RecordingHeader{header.version, 5, header.levelHash, header.levelFile, header.started}) +
                          "# side-name 7 Никто\n")
                .error,
            "");
}

TEST(MessageText, LinesFitTheBoxAndNothingIsLost) {
  const std::string reason =
      "The level file \"/home/player/.local/share/dedaru/levels/a-very-long-name-without-any-spaces-at-all.txt\" "
      "cannot be played: it has no spawn block (type 9) after its first object";
  const std::string wrapped = wrapToColumns(reason, 40);
  std::size_t longest = 0;
  std::string joined;
  for (std::size_t start = 0, end = 0; start <= wrapped.size(); start = end + 1) {
    end = wrapped.find('\n', start);
    if (end == std::string::npos) end = wrapped.size();
    longest =
        std::max<std::size_t>(longest, static_cast<std::size_t>(characterCount(wrapped.substr(start, end - start))));
  }
  EXPECT_LE(longest, 40u);
  for (const char c : wrapped)
    if (c != '\n' && c != ' ') joined += c;
  std::string expected;
  for (const char c : reason)
    if (c != ' ') expected += c;
  EXPECT_EQ(joined, expected);
  EXPECT_EQ(wrapToColumns("один\nдва три", 40), "один\nдва три");
  EXPECT_EQ(wrapToColumns("ааааа", 2), "аа\nаа\nа");  // between characters, never inside one
}

}  // namespace
}  // namespace dedaru
