// dedaru-assetgen OUTPUT_FOLDER: paints every image of the game.
#include <cstdio>

#include "canvas.h"
#include "painters.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dedaru-assetgen OUTPUT_FOLDER\n");
    return 2;
  }
  // Must come before the painters: all but the last take no folder argument, so they depend on the
  // root set here.
  assetgen::setOutputRoot(argv[1]);
  assetgen::paintTerrain();
  assetgen::paintBackgrounds();
  assetgen::paintEffects();
  assetgen::paintInterface();
  assetgen::paintCreature();
  assetgen::paintIcons();
  // Gets the folder directly, as its root parameter.
  assetgen::paintAppIcons(argv[1]);
  return 0;
}
