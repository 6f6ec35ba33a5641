// The computer opponent: its option, its model of walking, jumping and
// falling against the game's own movement step, and whole bot matches in the
// simulator (they end, the bots never repeat a refused command, never sit out
// a turn with a shot on offer, never kill themselves, and their input replays
// the match exactly).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>

#include "bots/bot_brain.h"
#include "bots/level_map.h"
#include "bots/match_tally.h"
#include "bots/move_planner.h"
#include "bots/shot_model.h"
#include "combat/weapon_table.h"
#include "shell/command_line.h"
#include "support/level_files.h"
#include "support/test_game.h"
#include "turns/turns.h"

namespace dedaru {
namespace {

TEST(BotOption, ListsLevelsAndRefusals) {
  struct Case {
    std::vector<std::string> args;
    std::array<BotLevel, 4> levels;
    bool refused;
  };
  constexpr BotLevel N = BotLevel::None, S = BotLevel::Strong, E = BotLevel::Easy, W = BotLevel::Walker;
  const Case cases[] = {
      {{"--bots", "2,3"}, {N, N, S, S}, false},
      {{"--bots", "1:easy"}, {N, E, N, N}, false},
      {{"--bots=3"}, {N, N, N, S}, false},
      {{"--bots", "1", "--bots", "2,3:walker"}, {N, S, W, W}, false},
      {{"--bots", "2,2:strong"}, {N, N, S, N}, false},
      {{}, {N, N, N, N}, false},
      {{"--bots", "4"}, {N, N, N, N}, true},
      {{"--bots", "1,,2"}, {N, N, N, N}, true},
      {{"--bots", "12"}, {N, N, N, N}, true},
      {{"--bots", ":easy"}, {N, N, N, N}, true},
      {{"--bots", "2:hard"}, {N, N, N, N}, true},
      {{"--bots"}, {N, N, N, N}, true},
      {{"--robots", "2"}, {N, N, N, N}, true},
      {{"--bots", "2", "maps/a.txt"}, {N, N, S, N}, false},
  };
  for (const Case& c : cases) {
    std::string error;
    const CommandLine line = parseCommandLine(c.args, error);
    const std::string name = c.args.empty() ? "(none)" : c.args.back();
    EXPECT_EQ(!error.empty(), c.refused) << name << ": " << error;
    if (c.refused) continue;
    EXPECT_EQ(line.levelFile, c.args.size() == 3 ? c.args[2] : "") << name;
    for (int side = 1; side <= 3; ++side) EXPECT_EQ(line.bots.of(side), c.levels[side]) << name << " side " << side;
  }
}

// A ground at floor row 10 (y 480) from x 96 to 864 that ends in the open at
// the right, with a one-cell step up, a two-cell wall, a one-cell hole over a
// lower floor, and a portal pair.
struct MoveScene : testing::TestGame {
  MoveScene() {
    game.currentSide = 1;
    for (int c = 2; c <= 18; ++c)
      if (c != 12) floor(c, 10);
    floor(12, 12);  // the hole's bottom, two cells lower
    floor(6, 9);    // a step one cell up
    block(15, 9);   // a wall two cells high
    block(15, 8);
    add(type::kPortal, 48 * 3, 48 * 8, 0);   // two cells above the floor at column 3 ...
    add(type::kPortal, 48 * 17, 48 * 5, 1);  // ... and its partner high over column 17
    floor(17, 7);
    WorldObject& creature = add(type::kCreature, 0, 0, 1);
    creature.health = 64;
    WorldObject& b = add(type::kBody, 0, 0, 1);
    b.walkStep = 3;
  }
  void block(int c, int r) { add(type::kWall, 48 * c, 48 * r); }
  void floor(int c, int r) {
    block(c, r);
    add(type::kFloorMarker, 48 * c, 48 * r);
  }
  WorldObject& body() { return game.world.back(); }
  void place(BodySpot s) {
    body().x = body().targetX = static_cast<i16>(s.x);
    body().y = static_cast<i16>(s.y);
    body().vertCounter = 0;
    body().rising = 0;
  }
  // The game's own movement for the same orders: the jump, the walk order at
  // the top of the rise (as the bot gives it), frames until the body rests.
  BodySpot playInGame(BodySpot from, int columns, bool jump) {
    place(from);
    if (jump) jumpCommand(game);
    bool ordered = !jump, wasRising = false;
    int delay = 2, still = 0;
    for (int frame = 0; frame < 400 && still < 3; ++frame) {
      movementStep(game);
      advanceAnimation();
      if (!ordered) {
        if (body().rising != 0) wasRising = true;
        if (wasRising && body().rising == 0 && delay-- == 0) {
          body().targetX = static_cast<i16>(body().x + 48 * columns);
          ordered = true;
        }
      } else if (frame == 0 && !jump) {
        body().targetX = static_cast<i16>(from.x + 48 * columns);
      }
      still = ordered && body().vertCounter == 0 && body().x == body().targetX ? still + 1 : 0;
      if (body().y > 2000) break;
    }
    return {body().x, body().y};
  }
  void advanceAnimation() { game.animTicks4 = (game.animTicks4 + 1) % 4; }
};

TEST(BotMoveModel, EndsWhereTheGamesMovementEnds) {
  struct Case {
    const char* what;
    int column;  // where the body starts on the floor row 10
    int columns;
    bool jump;
    Landing::Kind kind;
    BodySpot expected;
  };
  const int ground = 480 - 47, step = 432 - 47;
  const Case cases[] = {
      {"a walk of two cells", 8, 2, false, Landing::Kind::Stand, {480, ground}},
      {"a walk into the step is stopped", 4, 2, false, Landing::Kind::Blocked, {}},
      {"a jump onto the step", 5, 1, true, Landing::Kind::Stand, {288, step}},
      {"a step into the hole", 11, 1, false, Landing::Kind::Stand, {576, 576 - 47}},
      {"a jump over the hole", 11, 2, true, Landing::Kind::Stand, {624, ground}},
      {"a jump does not clear the high wall", 14, 1, true, Landing::Kind::Blocked, {}},
      {"a walk off the open end", 18, 1, false, Landing::Kind::OffMap, {}},
      {"a jump into the portal", 3, 0, true, Landing::Kind::Stand, {816, 336 - 47}},
  };
  MoveScene scene;
  LevelMap map;
  map.build(scene.game);
  for (const Case& c : cases) {
    const BodySpot from{48 * c.column, ground};
    const Landing landing = map.move(from, c.columns, c.jump ? 70 : 0, false);
    EXPECT_EQ(landing.kind, c.kind) << c.what;
    if (landing.kind != Landing::Kind::Stand) continue;
    EXPECT_EQ(landing.spot, c.expected) << c.what << ": " << landing.spot.x << "," << landing.spot.y;
    const BodySpot game = scene.playInGame(from, c.columns, c.jump);
    EXPECT_EQ(game, landing.spot) << c.what << " in the game: " << game.x << "," << game.y;
  }
  // A walk of two cells costs what the game charges: one tick every other frame.
  EXPECT_EQ((map.move({384, ground}, 2, 0, false).walkFrames + 1) / 2, 16);
}

// The model takes the game's facts from their one home, so a change there is
// a change in the model: a copy of a weapon's row with other numbers, a
// creature picture of another width (the unit pair's geometry reads it).
TEST(BotFacts, TheModelFollowsTheWeaponRowAndTheUnitGeometry) {
  Weapon row = weaponRow(kWeaponRocket);
  const WeaponTraits rocket = traitsOf(row);
  EXPECT_EQ(rocket.lane, ShotLane::Horizontal);
  row.price += 3;
  row.release = ReleaseRule::kAtFrame;
  row.volley = 4;
  row.shotKind = shot::kMissile;
  row.endlessRounds = !row.endlessRounds;
  const WeaponTraits changed = traitsOf(row);
  EXPECT_EQ(changed.price, rocket.price + 3);
  EXPECT_EQ(changed.shotsPerCommand, 4);
  EXPECT_EQ(changed.lane, ShotLane::Up);
  EXPECT_NE(changed.spendsAmmo, rocket.spendsAmmo);

  for (int width : {96, 80}) {
    MoveScene scene;
    testing::giveSprite(scene.platform, type::kCreature, width, 96);
    scene.place({48 * 8, 480 - 47});
    movementStep(scene.game);
    const WorldObject& creature = *std::prev(scene.game.world.end(), 2);
    LevelMap map;
    map.build(scene.game);
    const BodySpot spot{scene.body().x, scene.body().y};
    EXPECT_EQ(map.creatureOver(spot).x, creature.x) << "width " << width;
    EXPECT_EQ(map.creatureOver(spot).y, creature.y) << "width " << width;
    EXPECT_EQ(map.bodyUnder(creature), spot) << "width " << width;
  }
}

TEST(BotMoveModel, PlansOnlyPlacesItCanAffordAndNeverOffTheMap) {
  MoveScene scene;
  LevelMap map;
  map.build(scene.game);
  MovePlanner planner;
  MoveOptions options;
  options.budget = 24;
  planner.plan(map, {48 * 8, 480 - 47}, false, options);
  bool reachedPortalExit = false;
  for (const PlanNode& n : planner.nodes()) {
    EXPECT_LE(n.ticks, 24);
    EXPECT_LT(n.spot.y, 600) << "a place below the level";
    reachedPortalExit = reachedPortalExit || n.spot == BodySpot{816, 336 - 47};
  }
  // Five cells to the portal's column, then the jump up into it, cost 20.
  planner.plan(map, {48 * 8, 480 - 47}, false, MoveOptions{});
  for (const PlanNode& n : planner.nodes()) reachedPortalExit = reachedPortalExit || n.spot == BodySpot{816, 336 - 47};
  EXPECT_TRUE(reachedPortalExit);
}

// A unit killed in its own turn counts against its side only when nothing of
// another side was at work: a shot released in the turn before that lands
// after the turn passed is the shooter's doing.
TEST(BotMatchTally, CountsOnlyDeathsOfTheSidesOwnDoing) {
  struct Case {
    const char* what;
    bool foreignShot;  // another side's shot in flight when the turn begins
    bool fire;         // a fire of an earlier turn still burning
    bool flying;       // its body thrown by a blast of the turn before
    int expected;
  };
  const Case cases[] = {
      {"its own move or shot", false, false, false, 1},
      {"a shot of the turn before", true, false, false, 0},
      {"a fire of an earlier turn", false, true, false, 0},
      {"a fall from a blast of the turn before", false, false, true, 0},
  };
  for (const Case& c : cases) {
    testing::TestGame scene;
    Game& game = scene.game;
    WorldObject& creature = scene.add(type::kCreature, 100, 100, 2);
    creature.health = 30;
    WorldObject& body = scene.add(type::kBody, 124, 144, 2);
    game.currentSide = 1;
    MatchTally tally;
    tally.observe(game);
    game.currentSide = 2;  // the turn passes to side 2
    if (c.foreignShot) {
      Projectile& shot = game.projectiles.append();
      shot.kind = 1;
      shot.ownerSide = 1;
    }
    if (c.fire) game.smokeFire.append().sprite = 2000;
    if (c.flying) body.vertCounter = 40;
    tally.observe(game);
    game.projectiles.clear();
    creature.health = 0;
    tally.observe(game);
    EXPECT_EQ(tally.side(2).ownTurnDeaths, c.expected) << c.what;
    EXPECT_EQ(tally.side(2).longestTurnFrames, 2) << c.what;
  }
}

// An enemy behind a two-cell wall is out of every line of fire, but a barrel
// on a block before the wall is in the shooter's row (a straight shot flies
// over a barrel on its own floor): the bot fires at the barrel.
TEST(BotAiming, ShootsABarrelWhoseBlastReachesAnEnemyOutOfLine) {
  testing::TestGame scene;
  Game& game = scene.game;
  const auto cell = [&](int type, int c, int r) { scene.add(type, 48 * c, 48 * r); };
  for (int c = 2; c <= 20; ++c) {
    cell(type::kWall, c, 10);
    cell(type::kFloorMarker, c, 10);
  }
  cell(type::kWall, 15, 9);  // two cells high: no straight shot passes
  cell(type::kWall, 15, 8);
  cell(type::kWall, 11, 9);
  cell(type::kFloorMarker, 11, 9);
  scene.add(type::kBarrel, 48 * 11, 432 - 48);
  const auto unit = [&](int side, int c) {
    scene.add(type::kCreature, 48 * c - 24, 480 - 47 - 44, side).health = 64;
    WorldObject& body = scene.add(type::kBody, 48 * c, 480 - 47, side);
    body.targetX = body.x;
    body.walkStep = 3;
  };
  unit(1, 4);
  unit(2, 16);
  // Only the light gun, whose shot a wall stops (the wave and the rays fly through).
  Side& shooter = *game.findSide(1);
  for (int slot = 1; slot < 8; ++slot) shooter.weaponSlots[slot] = 0;
  shooter.weaponSlots[0] = kWeaponLight;
  game.currentSide = 1;
  game.turnStartLock = 0;
  game.cameraX = game.cameraTargetX = 0;
  game.cameraY = game.cameraTargetY = 0;
  BotBrain brain(1, BotLevel::Strong, 1);
  bool pressed = false;
  BotInput input;
  for (int frame = 0; frame < 1000 && !pressed; ++frame) {
    input = brain.frame(game, false);
    pressed = input.right;
  }
  ASSERT_TRUE(pressed) << "the bot never fired";
  EXPECT_GE(input.x, 48 * 11);
  EXPECT_LT(input.x, 48 * 12) << "the pointer is not on the barrel";
}

// An enemy with a rocket rests a pixel below the unit's row (bodies come to
// rest off the grid): its line still passes, and the unit, which has nothing
// to fire back with, walks into a pit two cells deep, out of every line.
TEST(BotExposure, WalksOutOfTheLineOfAnEnemyRestingOffTheGrid) {
  testing::TestGame scene;
  Game& game = scene.game;
  const auto cell = [&](int type, int c, int r) { scene.add(type, 48 * c, 48 * r); };
  for (int c = 2; c <= 20; ++c) {
    const int row = c == 7 ? 12 : 10;
    cell(type::kWall, c, row);
    cell(type::kFloorMarker, c, row);
  }
  const auto unit = [&](int side, int c, int drop) {
    scene.add(type::kCreature, 48 * c - 24, 480 - 47 - 44 + drop, side).health = 64;
    WorldObject& body = scene.add(type::kBody, 48 * c, 480 - 47 + drop, side);
    body.targetX = body.x;
    body.walkStep = 3;
  };
  unit(2, 10, 0);
  unit(3, 16, 1);
  for (int slot = 0; slot < 8; ++slot) game.findSide(2)->weaponSlots[slot] = 0;
  Side& enemy = *game.findSide(3);
  for (int slot = 0; slot < 8; ++slot) enemy.weaponSlots[slot] = slot == 0 ? kWeaponRocket : 0;
  enemy.ammo[0] = 50;
  game.currentSide = 2;
  game.turnStartLock = 0;
  game.cameraX = game.cameraTargetX = 0;
  game.cameraY = game.cameraTargetY = 0;
  BotBrain brain(2, BotLevel::Strong, 1);
  // The first move it starts (a walk order, or a jump with the pointer over
  // where it goes; the scene stands still, so only the start is seen).
  BotInput input;
  bool moving = false;
  for (int frame = 0; frame < 400 && !moving; ++frame) {
    input = brain.frame(game, false);
    moving = input.left || input.space;
    ASSERT_FALSE(input.enter) << "the unit passed its turn in the enemy's line";
  }
  ASSERT_TRUE(moving) << "the unit never moved";
  EXPECT_LT(input.x, 48 * 10 - 24) << "the unit does not head for the pit";
}

// On open ground in the row of an enemy's rocket, with a wall at its back
// and only the builder, the unit has nowhere safer to walk: it builds a
// block between itself and the enemy, at the height the rocket flies.
TEST(BotCover, BuildsABlockInTheLineOfARocketWhenNoPlaceIsSafer) {
  testing::TestGame scene;
  Game& game = scene.game;
  const auto cell = [&](int type, int c, int r) { scene.add(type, 48 * c, 48 * r); };
  for (int c = 2; c <= 20; ++c) {
    cell(type::kWall, c, 10);
    cell(type::kFloorMarker, c, 10);
  }
  for (int r = 5; r <= 9; ++r) cell(type::kWall, 2, r);
  const auto unit = [&](int side, int c) {
    scene.add(type::kCreature, 48 * c - 24, 480 - 47 - 44, side).health = 64;
    WorldObject& body = scene.add(type::kBody, 48 * c, 480 - 47, side);
    body.targetX = body.x;
    body.walkStep = 3;
  };
  unit(2, 4);
  unit(3, 14);
  const auto only = [&](int side, int weapon) {
    Side& s = *game.findSide(side);
    for (int slot = 0; slot < 8; ++slot) s.weaponSlots[slot] = slot == 0 ? weapon : 0;
    s.ammo[0] = 50;
  };
  only(2, kWeaponBuild);
  only(3, kWeaponRocket);
  game.currentSide = 2;
  game.selectedWeapon = kWeaponBuild;
  game.turnStartLock = 0;
  game.cameraX = game.cameraTargetX = 0;
  game.cameraY = game.cameraTargetY = 0;
  BotBrain brain(2, BotLevel::Strong, 1);
  BotInput input;
  bool pressed = false;
  for (int frame = 0; frame < 1000 && !pressed; ++frame) {
    input = brain.frame(game, false);
    pressed = input.right;
  }
  ASSERT_TRUE(pressed) << "the bot never built";
  const WorldObject& me = *std::find_if(game.world.begin(), game.world.end(),
                                        [](const WorldObject& o) { return o.type == type::kCreature && o.owner == 2; });
  EXPECT_GE(input.x, me.x + kFigureRight) << "the block is not on the enemy's side";
  EXPECT_LT(input.x, 48 * 13) << "the block is not between the unit and the enemy";
  EXPECT_GE(input.y, me.y) << "the block is above the unit's head";
  EXPECT_LT(input.y, me.y + kFigureBottom) << "the block is below the unit's figure";
}

// --- whole matches in the simulator ---------------------------------------------

const std::string kSim = std::string(DEDARU_RUN_DIR) + "/dedaru-sim";

int runSim(const std::string& args) {
  const std::string command = "cd '" + std::string(DEDARU_RUN_DIR) + "' && '" + kSim + "' " + args + " >/dev/null 2>&1";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The number after "key": in a JSON report, from `from` on.
long long field(const std::string& json, const std::string& key, std::size_t from = 0) {
  const std::size_t at = json.find("\"" + key + "\":", from);
  if (at == std::string::npos) return -999;
  return std::stoll(json.substr(at + key.size() + 3));
}

struct MatchCase {
  const char* name;
  const char* args;
  int winner;  // -1: any side
};

class BotMatch : public ::testing::TestWithParam<MatchCase> {};

// The clicks of a bot's recorded input: none with the pointer pinned at the
// screen's edge, and never a burst of them (a person clicks a few times a second).
void expectCalmClicks(const std::string& input) {
  std::istringstream lines(input);
  std::string line;
  int x = 400, edgeClicks = 0, worstBurst = 0;
  std::deque<int> recent;  // passes of the clicks within the last 60
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    int pass = 0;
    std::string what, a, b;
    if (!(words >> pass >> what >> a)) continue;
    if (what == "mouse") x = std::stoi(a);
    if (what != "button" || a != "left" || !(words >> b) || b != "down") continue;
    if (x <= 0 || x >= 799) ++edgeClicks;
    recent.push_back(pass);
    while (recent.front() < pass - 60) recent.pop_front();
    worstBurst = std::max(worstBurst, static_cast<int>(recent.size()));
  }
  EXPECT_EQ(edgeClicks, 0) << "clicks with the pointer at the screen's edge";
  EXPECT_LE(worstBurst, 10) << "left clicks within 60 frames";
}

TEST_P(BotMatch, EndsWithinSixtyTurnsAndTheBotsPlayClean) {
  const MatchCase& c = GetParam();
  testing::ScratchFolder folder;
  const std::string report = (std::filesystem::current_path() / "report.json").string();
  const std::string input = (std::filesystem::current_path() / "input.txt").string();
  ASSERT_EQ(runSim(std::string("--play --frames 40000 --end-when-won --max-turns 60 ") + c.args + " --match-report '" +
                   report + "' --record-bot-input '" + input + "'"),
            0);
  const std::string json = contents(report);
  ASSERT_FALSE(json.empty());
  const long long winner = field(json, "winner");
  EXPECT_GE(winner, 0) << "not over in 60 turns: " << json;
  if (c.winner >= 0) {
    EXPECT_EQ(winner, c.winner) << json;
  }
  EXPECT_LE(field(json, "turns"), 60);
  for (std::size_t at = json.find("\"side\":"); at != std::string::npos; at = json.find("\"side\":", at + 1)) {
    EXPECT_LE(field(json, "longestRefusalRun", at), 1) << json;
    EXPECT_EQ(field(json, "idleTurnsWithShot", at), 0) << json;
    EXPECT_EQ(field(json, "ownTurnDeaths", at), 0) << json;
    // About 40 s of game time at most, and a strong side that can reach an
    // enemy always does something with its turn.
    EXPECT_LE(field(json, "longestTurnFrames", at), 1400) << json;
    if (json.compare(json.find("\"player\":", at) + 10, 8, "\"strong\"") == 0) {
      EXPECT_EQ(field(json, "idleTurns", at), 0) << json;
    }
  }
  expectCalmClicks(contents(input));
}

INSTANTIATE_TEST_SUITE_P(
    Matches, BotMatch,
    ::testing::Values(
        MatchCase{"ThreeBotsOnTheDefaultLevel", "--seed 2 --bots 1,2,3", -1},
        // Seeds on which a strong side once shuttled through a
        // portal pair every turn, and easy sides that never met.
        MatchCase{"StrongAgainstEasyOnTheDefaultLevel", "--seed 3 --bots 3 --bots 1,2:easy", -1},
        MatchCase{"StrongInTheMiddleAgainstEasy", "--seed 8 --bots 2 --bots 1,3:easy", -1},
        MatchCase{"StrongAgainstWalkersOnTheDefaultLevel", "--seed 6 --bots 3 --bots 1,2:walker", 3},
        MatchCase{"EasySidesOnCanyon", "--seed 3 --bots 1,2,3:easy --level levels/canyon.txt", -1},
        MatchCase{"StrongAgainstEasyOnHeights", "--seed 5 --bots 2 --bots 1,3:easy --level levels/heights.txt", 2},
        MatchCase{"StrongAgainstWalkersOnTowers", "--seed 3 --bots 3 --bots 1,2:walker --level levels/towers.txt", 3},
        MatchCase{"StrongAgainstEasyOnCanyon",
                  "--seed 1 --bots 1 --bots 2:easy --bots 3:walker --level levels/canyon.txt", 1}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST(BotMatch, TheBotsInputReplaysTheMatchWithoutThem) {
  testing::ScratchFolder folder;
  const std::string here = std::filesystem::current_path().string();
  // A seed whose bots fire within the 400 frames on the default level (with its training yards).
  const std::string common = "--play --seed 2 --frames 400 --dump-frames 0-400 ";
  ASSERT_EQ(
      runSim(common + "--bots 1,2,3 --dump '" + here + "/bots.jsonl' --record-bot-input '" + here + "/input.txt'"), 0);
  ASSERT_EQ(runSim(common + "--input '" + here + "/input.txt' --dump '" + here + "/replay.jsonl'"), 0);
  const std::string bots = contents(here + "/bots.jsonl");
  ASSERT_GT(bots.size(), 1000u);
  EXPECT_TRUE(bots == contents(here + "/replay.jsonl")) << "the replay differs from the bot match";
  EXPECT_NE(contents(here + "/input.txt").find("button right down"), std::string::npos) << "the bots never fired";
}

TEST(BotMatch, APersonsSideIsNeverPlayedAndEscStillPauses) {
  testing::ScratchFolder folder;
  const std::string here = std::filesystem::current_path().string();
  // Side 1 is a person who never clicks: the turn stays theirs.
  ASSERT_EQ(runSim("--play --seed 5 --frames 300 --bots 2,3 --dump-frames 300 --dump '" + here + "/wait.jsonl'"), 0);
  const std::string waiting = contents(here + "/wait.jsonl");
  EXPECT_EQ(field(waiting, "currentSide"), 1);
  EXPECT_EQ(field(waiting, "turnStartLock"), 1);
  // With every side a bot, Esc held by a person during a bot's turn pauses.
  testing::writeFile(here + "/esc.txt", "120 key 1 down\n121 key 1 up\n");
  ASSERT_EQ(runSim("--play --seed 5 --frames 130 --bots 1,2,3 --input '" + here +
                   "/esc.txt' --dump-frames 130 --dump '" + here + "/esc.jsonl'"),
            0);
  EXPECT_EQ(field(contents(here + "/esc.jsonl"), "pausedFlag"), 1);
}

}  // namespace
}  // namespace dedaru
