// Any bytes as the level file, and a level that is accepted is played for a
// few frames with the camera anywhere: the frame steps must hold on every
// world the reader lets through.
#include "level_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dedaru;
  fuzz::enterScratchFolder();
  fuzz::writeLevel(data, size);
  fuzz::FuzzGame t;
  if (!fuzz::loadAndPrepare(t.game)) return 0;
  t.game.pausedFlag = 0;
  // The camera follows the first record's position, so inputs can steer it.
  const int camera = size >= 8 ? static_cast<int>(data[4]) | (static_cast<int>(data[5]) << 8) : 0;
  for (int frame = 0; frame < 3; ++frame) {
    t.game.cameraX = static_cast<i16>(-camera + 400);
    t.game.cameraY = static_cast<i16>(-camera / 2 + 300);
    frameSchedule(t.game);
    advanceWorldAnimation(t.game);
  }
  return 0;
}
