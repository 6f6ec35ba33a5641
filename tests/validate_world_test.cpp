// The world validation finds each kind of broken invariant, and a freshly
// started game passes it.
#include "core/validate_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/test_game.h"

namespace dedaru {
namespace {

using testing::TestGame;

// One way to spoil a valid world: breakIt does the damage, and reported is text that must occur
// somewhere in the validation's message.
struct BrokenWorld {
  const char* name;
  std::function<void(TestGame&)> breakIt;
  const char* reported;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BrokenWorld& c, std::ostream* os) { *os << c.name; }

class ValidateWorld : public ::testing::TestWithParam<BrokenWorld> {};

// The base world holds a wall at position 0, a creature at 1 and its body at 2. So back() is the
// body, and a record added by a case lands at position 3.
TEST_P(ValidateWorld, ReportsTheBrokenInvariant) {
  TestGame t;
  t.add(type::kWall, 0, 0);
  t.add(type::kCreature, 10, 10, 1);
  t.add(type::kBody, 10, 10, 1);
  t.game.sideCount = 3;
  t.game.sidesLeftInRound = 3;
  // The world must pass before it is broken; otherwise the message could come from the setup.
  ASSERT_EQ(validateWorld(t.game), "");
  GetParam().breakIt(t);
  EXPECT_NE(validateWorld(t.game).find(GetParam().reported), std::string::npos) << validateWorld(t.game);
}

// The last argument names each test after its case, so names must be unique and contain only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateWorld,
    ::testing::Values(BrokenWorld{"CreatureWithoutBody", [](TestGame& t) { t.game.world.back().type = type::kWall; },
                                  "creature at position 1 is not followed by its body"},
                      BrokenWorld{"BodyWithoutCreature", [](TestGame& t) { t.add(type::kBody, 0, 0, 2); },
                                  "body at position 3 has no creature before it"},
                      BrokenWorld{"PlaceLeftRemembered", [](TestGame& t) { t.game.world.remember(); },
                                  "world list still remembers 1 place"},
                      BrokenWorld{"TooManySidesLeft", [](TestGame& t) { t.game.sidesLeftInRound = 4; },
                                  "sidesLeftInRound 4 is outside 0..3"},
                      BrokenWorld{"SideCountOff", [](TestGame& t) { t.game.sides.append(); },
                                  "sideCount is 3 with 4 side records"},
                      BrokenWorld{"BuilderInNoState", [](TestGame& t) { t.game.buildState = 3; }, "buildState 3"}),
    [](const ::testing::TestParamInfo<BrokenWorld>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dedaru
