// One computer-played side: each frame of its turn it looks at the game as
// the screen shows it and answers with a person's input: where the pointer
// is, which buttons and keys are held. It plans when its turn starts and
// again after each action (a shot, a heal, a block, a move that ended
// somewhere else than planned), never per frame.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "bots/bot_setup.h"
#include "bots/move_planner.h"
#include "bots/shot_model.h"
#include "core/game.h"
#include "platform/random.h"

namespace dedaru {

// The input a person would give in one frame.
struct BotInput {
  int x = 400, y = 300;  // pointer on the 800 x 600 surface
  bool left = false, right = false;
  bool space = false, enter = false;
  int scroll = 0;  // an arrow key held to look around: -1 left, +1 right
  bool operator==(const BotInput&) const = default;
};

// What one of the bot's turns did, for the tournament and the tests.
struct BotTurnRecord {
  int side = 0;
  bool shotPossible = false;  // a shot was possible from a reachable place when the turn began
  int commands = 0;           // weapon, heal and build commands the game took
  int heals = 0, blocks = 0;  // of them, heals and blocks built
  int refusals = 0;           // commands the game refused
  int longestRefusalRun = 0;  // refusals in a row without a taken command between
  bool moved = false;
  bool enemyReachable = false;  // some reachable place (this turn or later) is nearer an enemy
};

// A line of fire an enemy could shoot along from a place it can reach: a
// straight shot's row or a missile's or bomb's column, as the range of the
// target creature's positions it sweeps, and what one command takes.
struct FireLine {
  bool column = false;
  int at = 0;            // the shooter's creature y (a row) or x (a column)
  int from = 0, to = 0;  // the target creature's x (a row) or y (a column)
  int damage = 0;
  int ticks = 0;  // what the walk to its place costs the enemy
  // Where the shot starts along the line and the band it sweeps across it
  // (its y and height in a row, x and width in a column), and whether a
  // block stops it: so that a block tried as cover can cut the line.
  int origin = 0, band = 0, bandSize = 0;
  bool stopped = false;
};

// The lines of fire of one enemy's next turn, from where it stands over
// which blocks.
struct EnemyReach {
  int owner = 0;
  BodySpot from;
  long long signature = 0;
  std::vector<FireLine> lines;
};

class BotBrain {
 public:
  BotBrain(int side, BotLevel level, std::uint64_t seed);

  // The input for this frame. `hurry`: a person holds a key to speed it up.
  BotInput frame(const Game& game, bool hurry);
  // The game waited for the left button's release: it is up now.
  void leftReleased() { input_.left = false; }

  // One frame's share of planning from the game as it is (what the frames
  // after the turn's start and after each action do); true once the plan's
  // tasks are queued. The costliest frames a bot has; the benchmark times them.
  bool plan(const Game& game) {
    decide(game);
    return thought_.stage == Stage::Idle;
  }
  // Forgets the plan and its tasks (for the benchmark's repeated plans).
  void forgetPlan() {
    tasks_.clear();
    thought_ = {};
    searched_ = false;
    decisions_ = 0;
    reach_.clear();
  }

  int side() const { return side_; }
  BotLevel level() const { return level_; }
  const std::vector<BotTurnRecord>& turns() const { return turns_; }

 private:
  // One thing to do, as a short list of input tasks.
  struct Task {
    enum class Kind {
      Glide,       // move the pointer to (x, y) on the surface (world when `world`)
      Wait,        // `frames` frames
      Click,       // left button down for one frame, then up
      PressRight,  // right button for one frame, then watch what the game made of it
      Key,         // Space or Enter for one frame
      WalkTo,      // give a move order to world x and wait until the body rests
      JumpWalk,    // jump, then at the top of the rise give a move order to world x
      SpringRide,  // wait for the spring's launch to top out, then a move order to world x
      Select,      // choose weapon slot `slot` on the board
      Settle,      // wait until the body rests and the camera is on it
    };
    Kind kind = Kind::Wait;
    int x = 0, y = 0;
    bool world = false;
    int frames = 0;
    int slot = 0;
    int key = 0;
    BodySpot expected;
    bool checkExpected = false;
    bool toSpring = false;
    int targetSide = 0;  // a shot's target, to see whether it hit
    int targetHealth = 0;
    int targetX = 0, targetY = 0;
    BodySpot from;     // where the unit fired from
    int clicks = 0;    // move orders given
    int started = -1;  // frame the task began
    int stage = 0;
  };

  // A shot the plan weighed.
  struct Option {
    double score = 0.0;
    double perCommand = 0.0;
    int node = -1, slot = -1, weapon = 0;
    const WorldObject* target = nullptr;
    bool facingRight = true;
    bool kills = false;
    bool atBarrel = false;  // the shot is at a barrel whose blast reaches the target
    int aimX = 0, aimY = 0;
  };
  // A plan in the making. Planning takes a few frames, each doing a bounded
  // share of the work (the search over the resting places, then the enemies'
  // lines to each, then every shot from each), so that no frame of a bot
  // costs much; then `choose` turns it into tasks.
  // With no shot on offer the search goes on over later turns' places
  // (`Wider`) for the way toward an enemy.
  // The strong side also weighs where each enemy could fire from in its next
  // turn (`Reach`) before the exposure of its own places.
  enum class Stage { Idle, Moves, Reach, Exposure, Shots, Wider };
  struct Thought {
    Stage stage = Stage::Idle;
    BodySpot start;
    bool onSpring = false;
    int ticksLeft = 0;
    int budget = 0;  // the ticks moves may cost in this plan
    std::vector<const WorldObject*> creatures, enemies;
    std::vector<BodySpot> crystals;
    std::vector<int> exposures;  // by place
    int linesNow = 0;            // of the start's exposure, the lines from where the enemies stand
    int worstNow = 0;            // the most one command along them could take
    std::size_t reaching = 0;    // the enemy whose next turn is being weighed
    bool reachSearching = false;
    EnemyReach reach;  // its lines so far
    Option best;
    std::vector<Option> feasible;
    int next = 0;  // the next place to look at
  };

  // --- the turn (bot_brain.cpp) ---
  void seedFromMatch(const Game& game);
  void playFrame(const Game& game);
  void startTurn(const Game& game);
  void endTurn(const Game& game);
  void queuePass();
  void lookAround(const Game& game);
  bool glideTo(int x, int y);
  int worldToScreenX(const Game& game, int wx) const;
  int worldToScreenY(const Game& game, int wy) const;
  const WorldObject* myCreature(const Game& game) const;
  const WorldObject* myBody(const Game& game) const;
  const Side* mySide(const Game& game) const;
  bool bodyAtRest(const Game& game);
  void updateRest(const WorldObject* body);
  void noteCommand(bool refused);
  int enemyHealth(const Game& game) const;
  int fruitlessVisits(BodySpot spot) const;
  // --- the boards that ask it something (bot_boards.cpp) ---
  void clickTurnStart(const Game& game);
  bool answerBoards(const Game& game);
  // --- planning in slices (bot_planning.cpp) ---
  void decide(const Game& game);
  void startPlan(const Game& game, const WorldObject& body, const Side& side);
  void findStart(const WorldObject& body);
  void searchStage(const Game& game);
  void exposureStage(const Game& game, const WorldObject& creature);
  void shotsStage(const Game& game, const WorldObject& creature, const Side& side);
  // --- aiming (bot_aiming.cpp) ---
  int exposureAt(const Game& game, const WorldObject& creature, BodySpot spot, const WorldObject* gone = nullptr,
                 int* linesNow = nullptr, int* worstNow = nullptr);
  void evaluatePlace(const Game& game, const WorldObject& creature, const Side& shooter, int node);
  void weighShot(const Game& game, const WorldObject& creature, const Side& shooter, int node, int slot,
                 const WorldObject& target);
  void weighBarrelShot(const Game& game, const WorldObject& creature, const Side& shooter, int node, int slot);
  void keepOption(const Option& option);
  bool throughCover(const WeaponTraits& traits, const ShotGeometry& from) const;
  void queueSelect(int slot, int weapon);
  void queueFire(int slot, int weapon, int aimX, int aimY, const WorldObject* target, BodySpot from);
  int missesOf(int weapon, BodySpot from, const WorldObject& target) const;
  void noteMiss(const Game& game, const Task& press);
  // --- the enemies' next turn (bot_threats.cpp) ---
  void reachStage(const Game& game);
  void drawFireLines(const Side& enemySide, const PlanNode& place, std::vector<FireLine>& lines) const;
  int reachThreat(const WorldObject& creature, CreatureSpot at, int enemy) const;
  bool cutByTriedBlock(const FireLine& line, CreatureSpot at) const;
  // --- choosing (bot_choosing.cpp) ---
  void choose(const Game& game, const WorldObject& creature, const Side& side);
  void pickEasyShot();
  void queueShot(const Option& best);
  int safePlace() const;
  // --- healing and building (bot_care.cpp) ---
  int slotOf(const Side& side, int weapon) const;
  bool refused(int weapon) const;
  bool healWhenHurt(const Game& game, const WorldObject& creature, const Side& side, int atMost);
  bool buildCover(const Game& game, const Side& side, int safeNode);
  void healOrPass(const Game& game, const WorldObject& creature, const Side& side);
  // --- walking (bot_walking.cpp) ---
  void queueMoves(const std::vector<MoveStep>& steps, BodySpot start);
  bool approach(const Game& game);
  void decideWalker(const Game& game);
  // --- running the tasks (bot_tasks.cpp) ---
  bool runTask(const Game& game, Task& task);
  bool runSelect(const Game& game, Task& task, int age);
  bool runPressRight(const Game& game, Task& task, int age);
  bool runMove(const Game& game, Task& task, int age);
  bool moveOrder(const Game& game, Task& task, const WorldObject& body, int sx, int sy);
  void failMove();

  int side_;
  BotLevel level_;
  std::uint64_t seed_;
  bool seeded_ = false;
  RandomGenerator random_;
  BotInput input_;
  std::deque<Task> tasks_;
  Thought thought_;
  // The last finished search over the resting places, and what it was for.
  bool searched_ = false;
  BodySpot searchStart_;
  bool searchOnSpring_ = false;
  long long searchSignature_ = 0;
  int searchBudget_ = 0;
  int searchImpulse_ = 0;
  LevelMap map_;
  MovePlanner planner_;
  ShotModel shots_;
  std::vector<BotTurnRecord> turns_;
  bool inTurn_ = false;
  int frame_ = 0;
  int turnStart_ = 0;        // frame the turn began
  bool endingTurn_ = false;  // the turn's time is up: Enter is queued
  int decisions_ = 0;        // plans made this turn
  int failedMoves_ = 0;      // moves this turn that ended elsewhere
  int restFrames_ = 0;
  int unsettled_ = 0;    // frames waited for the body to rest before planning
  bool atRest_ = false;  // the body has rested two frames (worked out once a frame)
  int lastBodyY_ = 0;
  bool landingPlanned_ = false;  // the plan starts where a falling body will land
  int refusalRun_ = 0;
  bool hurry_ = false;
  // The block of cover built this turn (x < 0: none), one a turn; the unit
  // does not fire straight through it.
  LevelMap::Box cover_{-1, -1, 0, 0};
  std::vector<int> refusedWeapons_;  // refused this turn: not tried again
  // Shots that took nothing from their target, remembered from turn to turn
  // while the target stands where it stood.
  struct Miss {
    int weapon;
    BodySpot from;
    int targetX, targetY;
    int count;
  };
  std::vector<Miss> misses_;
  // Where the last turns ended that took no health from any enemy: places the
  // next approach avoids, so a side never shuttles between two of them.
  std::deque<BodySpot> fruitlessEnds_;
  // Where each enemy could fire from in its next turn, worked out while it
  // stands where it stands over the same blocks (bot_threats.cpp).
  std::vector<EnemyReach> reach_;
  MovePlanner reachPlanner_;
  // A block tried as cover (bot_care.cpp), which cuts the lines it stands in; x < 0: none.
  LevelMap::Box triedBlock_{-1, -1, 0, 0};
  int enemyHealthAtStart_ = 0;
  BodySpot lastSpot_;
};

}  // namespace dedaru
