// The second language: the message catalogue reader on any bytes, the
// language the environment names, and the English interface, whose panels
// show English texts that fit inside their boxes.
#include "platform/translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/message_catalogue.h"
#include "sides/artifact_texts.h"
#include "sides/sides.h"
#include "sides/skill_texts.h"
#include "support/panel_game.h"
#include "turns/turns.h"

namespace dedaru {
namespace {

using testing::PanelGame;
using testing::TextCall;

// A .mo file as msgfmt writes it, in either byte order.
std::vector<std::uint8_t> moFile(const std::vector<std::pair<std::string, std::string>>& messages, bool bigEndian) {
  std::vector<std::uint8_t> out;
  // Writes one 32-bit field at a byte offset. The buffer grows only when the field lies past its
  // end, so a table entry can still be filled in after strings have been placed behind it.
  const auto put = [&](std::size_t at, std::uint32_t v) {
    if (out.size() < at + 4) out.resize(at + 4);
    // The shift picks the byte order: 0x950412de becomes 95 04 12 de in a big-endian file and de
    // 12 04 95 in a little-endian one.
    for (int i = 0; i < 4; ++i)
      out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (bigEndian ? 24 - 8 * i : 8 * i));
  };
  const auto n = static_cast<std::uint32_t>(messages.size());
  // Seven header fields take 28 bytes, then come two tables with 8 bytes per message (length,
  // offset), then the strings. Four messages put the originals' table at 28, the translations' at
  // 60 and the first string at 92.
  const std::uint32_t originals = 28, translations = 28 + 8 * n;
  std::size_t strings = translations + 8 * n;
  put(0, 0x950412de);
  put(4, 0);
  put(8, n);
  put(12, originals);
  put(16, translations);
  // A hash table size and offset of zero: the file carries no hash table.
  put(20, 0);
  put(24, 0);
  // Fills one table entry and appends its string, with `strings` as the running write position.
  // The stored length leaves out the closing NUL, which comes from the extra zero byte of the
  // resize.
  const auto addString = [&](std::size_t entry, const std::string& text) {
    put(entry, static_cast<std::uint32_t>(text.size()));
    put(entry + 4, static_cast<std::uint32_t>(strings));
    out.resize(strings + text.size() + 1);
    std::memcpy(out.data() + strings, text.data(), text.size());
    strings += text.size() + 1;
  };
  // Entry i of one table pairs with entry i of the other, so both loops must keep the order of
  // `messages`.
  for (std::uint32_t i = 0; i < n; ++i) addString(originals + 8 * i, messages[i].first);
  for (std::uint32_t i = 0; i < n; ++i) addString(translations + 8 * i, messages[i].second);
  return out;
}

// moFile does not sort, and the format wants the originals in ascending byte order, so new
// messages must go in at their sorted place. BrokenFieldsAreRefused also counts on there being
// four.
const std::vector<std::pair<std::string, std::string>> kMessages = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"}, {"Да", "Yes"}, {"Нет", "No"}, {"Пусто", ""}};

TEST(MessageCatalogue, ReadsEitherByteOrder) {
  for (const bool bigEndian : {false, true}) {
    std::string error;
    const MessageCatalogue catalogue = MessageCatalogue::fromBytes(moFile(kMessages, bigEndian), error);
    EXPECT_EQ(error, "") << bigEndian;
    ASSERT_NE(catalogue.find("Да"), nullptr);
    EXPECT_STREQ(catalogue.find("Да"), "Yes");
    EXPECT_STREQ(catalogue.find("Нет"), "No");
    // The header and an empty translation are no translations.
    EXPECT_EQ(catalogue.find(""), nullptr);
    EXPECT_EQ(catalogue.find("Пусто"), nullptr);
    // The beginning of a known message is not a match: "Д" must not find "Да".
    EXPECT_EQ(catalogue.find("Д"), nullptr);
  }
}

// The whole file has 165 bytes. The longest cut, 164, loses only the NUL that ends the last, empty
// translation, and even that must give an error and an empty catalogue.
TEST(MessageCatalogue, EveryCutOfAFileIsRefusedWithAReason) {
  const std::vector<std::uint8_t> whole = moFile(kMessages, false);
  for (std::size_t length = 0; length < whole.size(); ++length) {
    std::string error;
    const MessageCatalogue catalogue =
        MessageCatalogue::fromBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + length), error);
    EXPECT_NE(error, "") << length;
    EXPECT_EQ(catalogue.size(), 0u) << length;
  }
}

// Each case overwrites one field in a fresh copy of a valid file, so a refusal can come only from
// that field.
TEST(MessageCatalogue, BrokenFieldsAreRefused) {
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
  };
  const std::vector<std::uint8_t> whole = moFile(kMessages, false);
  // 28 + 32 + 24 = 84: past the header, the four originals and three translations.
  const std::uint32_t lastString = 28 + 8 * 4 + 8 * 3;  // the last translation's entry
  // The huge values also catch bounds checks that overflow: in 32 bits, 0xFFFFFFF0 plus the 32
  // bytes of the originals' table wraps round to 16. The last case changes the length of "Да" from
  // its 4 bytes to 1, so a letter's second byte stands where the NUL belongs.
  for (const Case& c :
       {Case{"magic", 0, 0x12345678}, Case{"revision", 4, 0x00020000}, Case{"count", 8, 0xFFFFFFFF},
        Case{"originals", 12, 0xFFFFFFF0}, Case{"translations", 16, 0x7FFFFFFF},
        Case{"string length", lastString, 0xFFFFFFFF}, Case{"string offset", lastString + 4, 0xFFFFFFF0},
        // A length one short: the string no longer ends with its NUL.
        Case{"unterminated", 28 + 8, 1}}) {
    std::vector<std::uint8_t> bytes = whole;
    for (int i = 0; i < 4; ++i)
      bytes[c.at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.value >> (8 * i));
    std::string error;
    const MessageCatalogue catalogue = MessageCatalogue::fromBytes(bytes, error);
    EXPECT_NE(error, "") << c.what;
    EXPECT_EQ(catalogue.size(), 0u) << c.what;
  }
}

TEST(Translation, LanguageTheEnvironmentNames) {
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang, *expected;
  };
  // A null pointer stands for a variable that is not set. With no usable language in any of them
  // the answer is "ru".
  for (const Case& c : {
           Case{nullptr, nullptr, nullptr, nullptr, "ru"},
           Case{nullptr, nullptr, nullptr, "C.UTF-8", "ru"},
           Case{"en", nullptr, nullptr, "C.UTF-8", "en"},  // LANGUAGE alone, even under the C locale
           Case{"en_GB:ru", nullptr, nullptr, "ru_RU.UTF-8", "en"},
           Case{"de:fr:en_US", nullptr, nullptr, nullptr, "en"},  // the first language the game has
           Case{"de", nullptr, nullptr, "en_US.UTF-8", "en"},     // none it has: the locale decides
           Case{"ru", nullptr, nullptr, "en_US.UTF-8", "ru"},
           Case{"", nullptr, "en_US.UTF-8", "ru_RU.UTF-8", "en"},
           Case{nullptr, "ru_RU.UTF-8", "en_US.UTF-8", nullptr, "ru"},  // LC_ALL before LC_MESSAGES
           Case{nullptr, nullptr, nullptr, "en_IE.UTF-8@euro", "en"},
           Case{nullptr, nullptr, nullptr, "eo", "ru"},
       })
    EXPECT_EQ(languageFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(Translation, RussianIsTheSourceTextItself) {
  chooseLanguage("ru");
  const char* text = "Передать ход? ";
  EXPECT_EQ(tr(text), text);
  EXPECT_EQ(chosenLanguage(), "ru");
  // A language without a catalogue stays Russian; a code is never a path.
  chooseLanguage("xx");
  EXPECT_EQ(chosenLanguage(), "ru");
  EXPECT_EQ(tr(text), text);
  EXPECT_TRUE(catalogueFile("../en").empty());
}

bool hasCyrillic(const std::string& text) {
  // In UTF-8 the lead bytes D0 to D3 cover U+0400 to U+04FF, and continuation bytes end at BF, so
  // they cannot match. The cast matters where char is signed: such bytes would be negative and
  // never reach 0xD0.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3) return true;
  return false;
}

class English : public ::testing::Test {
 protected:
  void SetUp() override {
    chooseLanguage("en");
    // Without its catalogue a language falls back to Russian, so this stops the test before it
    // measures the wrong texts.
    ASSERT_EQ(chosenLanguage(), "en") << "the build's locale/en/LC_MESSAGES/dedaru.mo was not found";
  }
  // The chosen language outlives the test, so it is set back for the tests that follow. GoogleTest
  // calls this even when SetUp fails.
  void TearDown() override { chooseLanguage("ru"); }

  // The width of a drawn text in the font it was drawn with.
  static int widthOf(testing::RecordingPlatform& p, const TextCall& t) {
    // A negative font means none was set since the drawing pass began, so the width is taken in a
    // new pass with the default font.
    if (t.font >= 0) return p.widthIn(t.font, t.text);
    p.beginScreenDrawing();
    const int w = p.textWidth(t.text);
    p.endScreenDrawing();
    return w;
  }
  // Every text drawn is English and lies inside [left, right); texts on one
  // row do not run into each other.
  static void expectEnglishInside(testing::RecordingPlatform& p, int left, int right, const std::string& where) {
    // A panel that drew nothing would otherwise pass, as the loop below would have nothing to
    // check.
    ASSERT_FALSE(p.texts.empty()) << where;
    for (const TextCall& t : p.texts) {
      EXPECT_FALSE(hasCyrillic(t.text)) << where << ": \"" << t.text << "\"";
      EXPECT_GE(t.x, left) << where << ": \"" << t.text << "\"";
      EXPECT_LE(t.x + widthOf(p, t), right) << where << ": \"" << t.text << "\" is too wide";
      for (const TextCall& u : p.texts) {
        // Only a text starting further right in the same row, font and draw mode counts as a
        // neighbour. A text at 20 that is 50 wide fails against one at 60, but may touch one at
        // 70.
        if (&u != &t && u.y == t.y && u.x > t.x && u.font == t.font && u.mode == t.mode) {
          EXPECT_LE(t.x + widthOf(p, t), u.x) << where << ": \"" << t.text << "\" runs into \"" << u.text << "\"";
        }
      }
    }
  }
};

TEST_F(English, ArtifactDescriptionsFitTheirBox) {
  for (int id = 970; id <= 987; ++id) {
    PanelGame t;
    t.side(1).artifactSlots[0] = static_cast<i16>(id);
    t.addUnit(1, 400, 300);
    t.frame(27, 565);
    // The frame has drawn the side display as well; dropping its records leaves only the panel's
    // texts to be measured.
    t.platform.forget();
    artifactPanel(t.game, t.platform, id);
    EXPECT_EQ(t.platform.text(std::string(tr(artifactTexts(id)->name))).has_value(), true) << id;
    expectEnglishInside(t.platform, 12, 312, "artifact " + std::to_string(id));
  }
}

TEST_F(English, SkillDescriptionsFitTheirBox) {
  for (int id = kFirstSkill; id < kFirstSkill + kSkillCount; ++id) {
    PanelGame t;
    t.platform.beginScreenDrawing();
    // The font must be set after the pass begins, because beginning a pass resets it.
    t.platform.setFont(0);
    skillPanel(t.game, t.platform, id, rgb(255, 200, 100));
    t.platform.endScreenDrawing();
    EXPECT_TRUE(t.platform.text(std::string(tr(skillTexts(id)->name))).has_value()) << id;
    expectEnglishInside(t.platform, 62, 472, "skill " + std::to_string(id));
  }
}

TEST_F(English, QuestionBannerAndBoardTextsFitTheBoard) {
  PanelGame t;
  t.addUnit(1, 400, 300);
  const int boardLeft = 200, boardRight = 200 + 196;
  t.game.passDialogOpen = 1;
  t.platform.forget();
  drawPassQuestion(t.game, t.platform);
  EXPECT_TRUE(t.platform.text("Yes").has_value());
  EXPECT_TRUE(t.platform.text("Pass the turn? ").has_value());
  expectEnglishInside(t.platform, boardLeft, boardRight, "the pass question");

  // The banner of a turn not yet begun, over the side display.
  t.game.turnStartLock = 10;
  t.platform.forget();
  sideDisplayStep(t.game);
  const auto turn = t.platform.text("Playing: ");
  ASSERT_TRUE(turn.has_value());
  testing::RecordingPlatform& p = t.platform;
  // The side display also draws texts outside the banner, so the records are cut down to the two
  // banner texts. "Unit1" is the name addUnit gives the creature of side 1.
  p.texts = {*turn, *t.platform.text("Unit1")};
  expectEnglishInside(p, 400 - 98, 400 + 98, "the turn banner");
  t.game.turnStartLock = 0;

  // The lock is back at 0 and the records are cleared, so only the winner banner is measured,
  // against the same 196 pixels around the middle of the 800-pixel screen.
  t.game.winner = 2;
  t.platform.forget();
  drawWinnerBanner(t.game, t.platform);
  expectEnglishInside(t.platform, 400 - 98, 400 + 98, "the winner banner");
}

}  // namespace
}  // namespace dedaru
