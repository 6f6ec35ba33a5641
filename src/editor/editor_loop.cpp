// The editor's start-up, its loop of frames and the orderly way out. It runs
// on the game's platform and art, so the headless backend drives it as well.
#include <cstdio>

#include "editor/editor.h"
#include "shell/asset_catalogue.h"
#include "shell/shell.h"

namespace dedaru::editor {

namespace {

constexpr const char* kWindowTitle = "Dedaru. Редактор уровней";

bool startUp(Game& game) {
  Platform& p = game.platform;
  static_cast<GameState&>(game) = GameState{};
  for (Layer layer : {Layer::Memory, Layer::Text, Layer::Drawing2D, Layer::File, Layer::Font, Layer::Window,
                      Layer::Button, Layer::CommonControls})
    p.startLayer(layer);
  for (Layer layer : {Layer::Sprite, Layer::Keyboard, Layer::Mouse, Layer::Quad}) {
    if (!p.startLayer(layer)) {
      std::fprintf(stderr, "Error: Can't open the sprite system\n");
      p.messageBox("Error", "Can't open the sprite system");
      return false;
    }
  }
  if (!p.openWindow(0, 0, 0, 800, 600, kWindowTitle, true, true)) return false;
  game.screenWidth = 800;
  game.screenHeight = 600;
  p.openSurface(0, 0, 0, game.screenWidth, game.screenHeight);
  loadFonts(p);
  loadSprites(p);
  createQuads(p);
  p.setFrameRate(35);
  return true;
}

}  // namespace

int runEditor(Game& game, const std::string& levelFile, PlayLauncher launch, int maxPasses) {
  Platform& p = game.platform;
  if (!startUp(game)) {
    shutdownPlatform(game);
    return 1;
  }
  Editor editor(game);
  editor.launch = std::move(launch);
  editor.palette = buildPalette(p);
  selectEntry(editor, 0);
  openLevel(editor, levelFile);
  // Frames run all the time, as in a running game, but the pointer stays free.
  p.keepPointerFree(true);
  p.releaseMouse(0);
  for (int pass = 1; !editor.quit; ++pass) {
    if (p.waitWindowEvent() == kEventClose) {
      // A second close request while the question shows insists on leaving.
      if (editor.askingToLeave) editor.quit = true;
      requestLeave(editor);
    }
    if (editor.quit) break;
    editorInput(editor);
    drawEditor(editor);
    p.flipBuffers();
    if (maxPasses >= 0 && pass >= maxPasses) break;
  }
  p.releaseMouse(1);
  shutdownPlatform(game);
  return 0;
}

}  // namespace dedaru::editor
