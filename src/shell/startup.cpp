// From nothing to the first frame, and the orderly way out.
#include <cstdio>

#include "core/asset_catalogue.h"
#include "platform/files/shown_text.h"
#include "platform/text_wrap.h"
#include "platform/translation.h"
#include "shell/shell.h"
#include "sides/sides.h"
#include "world/world.h"

namespace dedaru {

namespace {

// Shows the error in a message box and on standard error (the box may not be
// visible on every machine): in the box what happened and what to do, in the
// interface's language, the technical reason under it, every line short
// enough for a small screen; on standard error the reason in full.
void reportError(Game& game, const std::string& advice, const std::string& reason, const std::string& shown) {
  // A file name may hold control characters.
  std::fprintf(stderr, "Error: %s\n", escapedText(reason).c_str());
  game.platform.messageBox(tr("Ошибка"), messageText(advice, escapedText(shown)));
}

}  // namespace

std::string messageText(const std::string& advice, const std::string& reason) {
  return wrapToColumns(advice, kMessageColumns) + "\n\n" + wrapToColumns(reason, kMessageColumns);
}

void startMatchState(Game& game) {
  setInitialState(game);
  game.world.clear();
  game.ambient.clear();
  game.sides.clear();
  game.rings.clear();
  game.projectiles.clear();
  game.bursts.clear();
  game.smokeFire.clear();
  game.floatingNumbers.clear();
  buildSides(game);
  // Names the setup gave the sides, before any unit carries its side's name.
  for (Side& side : game.sides)
    if (side.id >= 1 && side.id <= 3 && !game.rules.sideNames[static_cast<std::size_t>(side.id)].empty())
      side.name = game.rules.sideNames[static_cast<std::size_t>(side.id)];
}

void setInitialState(Game& game) {
  game.pausedFlag = 1;
  game.cameraX = 0;
  game.cameraY = 0;
  game.currentSide = 1;
  game.sidesLeftInRound = 3;
  game.sideCount = 3;
  game.turnStartLock = 10;
}

namespace {

void createButtons(Platform& p) {
  p.createButton(0, kButtonSettings, 10, 10, 100, 25, "Настройки");
  p.createButton(0, kButtonChat, 120, 10, 100, 25, "Чат");
  p.createButton(0, kButtonPlay, 230, 10, 100, 25, "Играть");
  p.createButton(0, kButtonQuit, 340, 10, 100, 25, "Выход");
}

}  // namespace

void shutdownPlatform(Game& game) {
  Platform& p = game.platform;
  for (Layer layer : {Layer::Quad, Layer::Sound, Layer::Mouse, Layer::Keyboard, Layer::Sprite, Layer::Button,
                      Layer::Window, Layer::Font, Layer::File, Layer::Memory})
    p.stopLayer(layer);
}

// The machine's layers, the window, its buttons and
// surface, the fonts, sounds and pictures. False when the game must stop.
static bool startPlatform(Game& game, int& exitStatus) {
  Platform& p = game.platform;
  for (Layer layer : {Layer::Memory, Layer::Text, Layer::Drawing2D, Layer::File, Layer::Font, Layer::Window,
                      Layer::Button, Layer::CommonControls})
    p.startLayer(layer);
  // Without sprites, keyboard, mouse or quads there is no game.
  for (Layer layer : {Layer::Sprite, Layer::Keyboard, Layer::Mouse, Layer::Quad}) {
    if (!p.startLayer(layer)) {
      reportError(game, tr("Окно игры не открылось: нет экрана или его графики. Запустите игру на рабочем столе."),
                  "Can't open the sprite system", "Can't open the sprite system");
      shutdownPlatform(game);
      exitStatus = 0;
      return false;
    }
  }
  p.startLayer(Layer::Sound);  // a game without sound still plays
  if (!p.openWindow(0, 0, 0, 800, 600, "Dedaru.", true, true)) {
    shutdownPlatform(game);
    exitStatus = 0;
    return false;
  }
  createButtons(p);
  game.screenWidth = 800;
  game.screenHeight = 600;
  p.openSurface(0, 0, 0, game.screenWidth, game.screenHeight);
  loadFonts(p);
  loadSounds(p);
  // The images are decoded on worker threads, each file once; they are all in
  // place before anything draws or measures a sprite.
  p.beginLoadBatch();
  loadSprites(p);
  createQuads(p);
  p.endLoadBatch();
  return true;
}

// The level; a level that cannot be played is refused before play.
static LevelRefusal startLevel(Game& game, const std::string& levelFile) {
  LevelRefusal refusal = loadLevel(game, levelFile);
  if (!refusal) refusal = checkSpawnPoints(game);
  if (refusal) return refusal;
  prepareWorld(game);
  spawnSides(game);
  return {};
}

// Start-up, up to a level ready to play; false when the game must stop with `exitStatus`.
static bool startUp(Game& game, const std::string& levelFile, const std::string& levelName, int& exitStatus) {
  Platform& p = game.platform;
  static_cast<GameState&>(game) = GameState{};  // every variable zero
  if (!startPlatform(game, exitStatus)) return false;
  startMatchState(game);
  p.playSound(kMusicSound, kSoundLoop);
  p.setFrameRate(35);
  if (const LevelRefusal refusal = startLevel(game, levelFile)) {
    reportError(game,
                tr("Этот уровень нельзя сыграть. Выберите другой файл уровня или исправьте этот в редакторе "
                   "(dedaru-editor)."),
                "The level file \"" + levelName + "\" cannot be played: " + refusal.reason,
                tr("Файл уровня") + (" \"" + levelName + "\": ") + refusal.forPlayer());
    shutdownPlatform(game);
    exitStatus = 1;
    return false;
  }
  return true;
}

bool openGameWindow(Game& game, int& exitStatus) {
  static_cast<GameState&>(game) = GameState{};
  if (!startPlatform(game, exitStatus)) return false;
  game.platform.playSound(kMusicSound, kSoundLoop);
  return true;
}

LevelRefusal startMatchInWindow(Game& game, const std::string& levelFile) {
  Platform& p = game.platform;
  static_cast<GameState&>(game) = GameState{};
  // The window, its surface and the pictures are there; this game's platform
  // learns the buttons, as start-up would have shown them to it.
  createButtons(p);
  game.screenWidth = 800;
  game.screenHeight = 600;
  startMatchState(game);
  p.setFrameRate(35);
  return startLevel(game, levelFile.empty() ? kLevelFile : levelFile);
}

bool startGame(Game& game, const ShellOptions& options, int& exitStatus) {
  exitStatus = 0;
  const std::string levelFile = options.levelFile.empty() ? kLevelFile : options.levelFile;
  if (!startUp(game, levelFile, options.levelName.empty() ? levelFile : options.levelName, exitStatus)) return false;
  firstFrame(game);
  if (options.afterPass) options.afterPass(game, 0);
  return true;
}

int runGame(Game& game, const ShellOptions& options) {
  int exitStatus = 0;
  if (!startGame(game, options, exitStatus)) return exitStatus;
  return runMainLoop(game, options);
}

}  // namespace dedaru
