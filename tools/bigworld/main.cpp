// dedaru-bigworld: writes a level made of COPIES copies of a level side by
// side, for measuring frame costs on a big world (nothing of it is committed).
//   dedaru-bigworld IN OUT [COPIES]   (default 16)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "big_world.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: dedaru-bigworld IN OUT [COPIES]\n");
    return 2;
  }
  const int copies = argc == 4 ? std::atoi(argv[3]) : 16;
  if (copies < 1 || copies > 64) {
    std::fprintf(stderr, "dedaru-bigworld: COPIES must be 1..64\n");
    return 2;
  }
  dedaru::bigworld::Level level;
  if (!dedaru::bigworld::readLevel(argv[1], level)) {
    std::fprintf(stderr, "dedaru-bigworld: \"%s\" is not a level file\n", argv[1]);
    return 1;
  }
  const auto big = dedaru::bigworld::tile(level, copies);
  if (!dedaru::bigworld::writeLevel(argv[2], big)) {
    std::fprintf(stderr, "dedaru-bigworld: cannot write \"%s\"\n", argv[2]);
    return 1;
  }
  std::printf("%zu records (%zu copies of %zu)\n", big.records.size(), big.records.size() / level.records.size(),
              level.records.size());
  return 0;
}
