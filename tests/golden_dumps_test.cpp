// The final state of two simulator runs against fixed hashes: the scripted
// hot-seat round and a long run of random input, each also with the frame's
// drawing switched off, which must reach the very same state. Any change of
// behaviour changes a hash; the failure prints the new value, so a deliberate
// change is a visible one-line edit of the constant below.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/random.h"
#include "support/level_files.h"

namespace dedaru {
namespace {

// The hashes of the final dump line of each run (FNV-1a, 64 bits).
constexpr std::uint64_t kHotseatRoundHash = 0x3c098bf6f9e6fe30;
constexpr std::uint64_t kRandomInputHash = 0x4eacae2f64fad9c3;  // the default level with its training yards

const std::string kSim = std::string(DEDARU_RUN_DIR) + "/dedaru-sim";

std::uint64_t fnv1a(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
  return text;
}

// Runs the simulator on the built game folder and answers the dump it wrote
// of pass `frames`; empty when it failed.
std::string finalDump(const std::string& args, int frames) {
  const std::string command = "'" + kSim + "' --dir '" + DEDARU_RUN_DIR + "' " + args + " --frames " +
                              std::to_string(frames) + " --dump final.jsonl --dump-frames " + std::to_string(frames) +
                              " >sim.out 2>sim.err";
  const int raw = std::system(command.c_str());
  if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
    ADD_FAILURE() << command << "\n" << testing::readFile("sim.err");
    return {};
  }
  return testing::readFile("final.jsonl");
}

void expectHash(const std::string& dump, std::uint64_t expected, const char* constant) {
  ASSERT_FALSE(dump.empty());
  const std::uint64_t got = fnv1a(dump);
  EXPECT_EQ(got, expected) << "the final state changed: if that is meant, set " << constant << " = " << hex(got)
                           << " in tests/golden_dumps_test.cpp";
}

// A long, reproducible stream of what players do: moves, clicks and drags on
// the map, held right buttons, jumps, the arrow keys, Tab and Enter.
std::string randomInputScript(int frames) {
  RandomGenerator random(4242);
  struct Event {
    int frame;
    std::string text;
  };
  std::vector<Event> events;
  auto at = [&events](int frame, const std::string& what) { events.push_back({frame, what}); };
  for (int frame = 2; frame < frames - 10; frame += 1 + random.randomInt(5)) {
    const int hold = 1 + random.randomInt(30);
    switch (random.randomInt(7)) {
      case 0:
      case 1:
        at(frame, "mouse " + std::to_string(random.randomInt(799)) + " " + std::to_string(random.randomInt(599)));
        break;
      case 2:
        at(frame, "button left down");
        at(frame + 1 + random.randomInt(3), "button left up");
        break;
      case 3:
        at(frame, "button right down");
        at(frame + hold, "button right up");
        break;
      case 4: {
        static constexpr int kKeys[] = {57, 57, 203, 205, 200, 208, 15, 28};
        const int key = kKeys[random.randomInt(7)];
        at(frame, "key " + std::to_string(key) + " down");
        at(frame + 1 + random.randomInt(hold), "key " + std::to_string(key) + " up");
        break;
      }
      default:
        break;  // a quiet stretch
    }
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
  std::string script;
  for (const Event& e : events) script += std::to_string(e.frame) + " " + e.text + "\n";
  return script;
}

// Drawn, and with drawing switched off (as a network catch-up runs).
const char* const kDrawingModes[] = {"", " --no-draw"};

TEST(GoldenDumps, HotseatRoundEndsInTheSameState) {
  testing::ScratchFolder folder;
  const std::string script = std::string(DEDARU_SOURCE_DIR) + "/tools/sim/scripts/hotseat_round.txt";
  // The round keeps the level it was written on (the default level grew since).
  const std::string level = std::string(DEDARU_RUN_DIR) + "/fixtures/hotseat_round.txt";
  for (const char* mode : kDrawingModes) {
    SCOPED_TRACE(mode);
    expectHash(finalDump("--level '" + level + "' --seed 10 --input '" + script +
                             "' --weapon-slot 2:7 --weapon-slot 3:4" + mode,
                         500),
               kHotseatRoundHash, "kHotseatRoundHash");
  }
}

TEST(GoldenDumps, LongRandomInputRunEndsInTheSameState) {
  testing::ScratchFolder folder;
  constexpr int kFrames = 1500;
  testing::writeFile(folder.path() / "input.txt", randomInputScript(kFrames));
  for (const char* mode : kDrawingModes) {
    SCOPED_TRACE(mode);
    expectHash(finalDump(std::string("--play --seed 77 --input input.txt") + mode, kFrames), kRandomInputHash,
               "kRandomInputHash");
  }
}

}  // namespace
}  // namespace dedaru
