// Any bytes as the level file: read, checked and prepared, or refused with a
// reason; never a crash, undefined behaviour or a hang.
#include "level_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dedaru;
  fuzz::enterScratchFolder();
  fuzz::writeLevel(data, size);
  fuzz::FuzzGame t;
  fuzz::loadAndPrepare(t.game);
  return 0;
}
