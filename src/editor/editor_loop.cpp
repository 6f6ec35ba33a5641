// The editor's start-up, its loop of frames and the orderly way out. It runs
// on the game's platform and art, so the headless backend drives it as well.
#include <cstdio>

#include "core/asset_catalogue.h"
#include "editor/editor.h"
#include "editor/play_level.h"
#include "platform/text_wrap.h"
#include "platform/translation.h"

namespace dedaru::editor {

namespace {

constexpr const char* kWindowTitle = translatable("Dedaru. Редактор уровней");

constexpr Layer kLayers[] = {Layer::Memory, Layer::Text,     Layer::Drawing2D, Layer::File,
                             Layer::Font,   Layer::Window,   Layer::Button,    Layer::CommonControls,
                             Layer::Sprite, Layer::Keyboard, Layer::Mouse,     Layer::Quad};

// The layers the editor started, released in the game's order (it plays no sound).
void shutDown(Platform& p) {
  for (Layer layer : {Layer::Quad, Layer::Mouse, Layer::Keyboard, Layer::Sprite, Layer::Button, Layer::Window,
                      Layer::Font, Layer::File, Layer::Memory})
    p.stopLayer(layer);
}

bool startUp(Game& game) {
  Platform& p = game.platform;
  static_cast<GameState&>(game) = GameState{};
  for (Layer layer : kLayers) {
    // The first eight cannot fail on this machine; without the drawing and input ones nothing can be edited.
    if (!p.startLayer(layer) && layer >= Layer::Sprite) {
      std::fprintf(stderr, "Error: Can't open the sprite system\n");
      p.messageBox(tr("Ошибка"), wrapToColumns(std::string(tr("Окно редактора не открылось: нет экрана или его "
                                                              "графики. Запустите редактор на рабочем столе.")) +
                                                   "\n\nCan't open the sprite system",
                                               64));
      return false;
    }
  }
  if (!p.openWindow(0, 0, 0, 800, 600, tr(kWindowTitle), true, true)) return false;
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

int runEditor(Editor& editor, const std::string& levelFile, int maxPasses, const EditorPassObserver& afterPass) {
  Game& game = editor.game;
  Platform& p = game.platform;
  if (!startUp(game)) {
    shutDown(p);
    return 1;
  }
  openLevel(editor, levelFile);
  // After the level: its art set decides whether the far layer has a picture.
  editor.palette = buildPalette(p);
  selectEntry(editor, 0);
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
    reapEndedGames();  // a game started with F5 that has ended leaves no defunct process
    editorInput(editor);
    drawEditor(editor);
    p.flipBuffers();
    if (afterPass) afterPass(pass);
    if (maxPasses >= 0 && pass >= maxPasses) break;
  }
  p.releaseMouse(1);
  shutDown(p);
  return 0;
}

}  // namespace dedaru::editor
