// The simulator's state dump: every variable and field under its name, text
// escaped as JSON, floats written the same way on every run.
#include "shell/state_dump.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/test_game.h"

namespace dedaru {
namespace {

TEST(StateDump, EscapesTextAsJsonUtf8) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"Zarpo", "\"Zarpo\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {std::string("tab\tnl\n\x01", 9), "\"tab\\u0009nl\\u000a\\u0001\\u0000\""},  // with a NUL
      {"Ходит", "\"Ходит\""},
      {"bad\xFF\xC3", "\"bad\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // an encoded surrogate is not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(jsonString(c.text), c.json);
}

TEST(StateDump, NamesEveryFieldAndWritesFloatsExactly) {
  testing::TestGame t;
  t.game.frameTimeMs = 0.1f;
  t.game.frameStartTicks = std::numeric_limits<float>::quiet_NaN();
  WorldObject& item = t.add(978, -5, 7, 2);
  item.bobPhase = -1.0f;
  item.name = "x\"y";
  const std::string dump = dumpState(t.game, 12);
  EXPECT_EQ(dump.rfind("{\"frame\":12,\"state\":{\"pausedFlag\":1,", 0), 0u);
  for (const char* piece :
       {"\"frameTimeMs\":0.1,", "\"frameStartTicks\":\"NaN\",",
        "\"ringY\":0,\"winner\":0},\"world\":[{\"x\":-5,\"y\":7,", "\"owner\":2,", "\"name\":\"x\\\"y\",",
        "\"bobPhase\":-1}],\"ambient\":[],\"sides\":[{\"id\":1,", "\"artifactSlots\":[978,978,978,978],",
        "\"skillLevels\":[3,3,3,3],\"selectedSlotOffset\":0}",
        "],\"rings\":[],\"projectiles\":[],\"bursts\":[],\"smokeFire\":[],\"floatingNumbers\":[]}"})
    EXPECT_NE(dump.find(piece), std::string::npos) << piece;
  EXPECT_EQ(dump.back(), '}');
  EXPECT_EQ(dump.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace dedaru
