// The main loop: one window event per pass, the buttons and the close request,
// and one frame per pass while the game runs.
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "core/validate_world.h"
#include "platform/translation.h"
#include "shell/shell.h"

namespace dedaru {

namespace {

constexpr int kSaveFileWindow = 1;
constexpr int kFileList = 0;  // the list's control id in the file window

// A close request of the file window closes that window and nothing else.
// True when the close request just taken came from it.
bool closeFileWindowOnRequest(Platform& p) {
  if (p.closingWindow() != kSaveFileWindow) return false;
  p.closeWindow(kSaveFileWindow);
  return true;
}

}  // namespace

// "Настройки": the file window over the level folder, then the game waits for
// a close request of either window, also when the window could not be opened.
std::string showSettingsWindow(Platform& p) {
  if (p.openWindow(kSaveFileWindow, 0, 0, 400, 200, tr("Сохранить файл"), true, true)) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error) / "Tur";
    p.createFileList(kSaveFileWindow, 0, 10, 10, 380, 180, folder.string());
  }
  for (;;) {
    const int event = p.waitWindowEvent();
    if (event == kEventClose) break;
    // A double click or Enter on a level file in the list opens it.
    if (event == kEventButton && p.lastControlId() == kFileList && p.eventKind() == kKindClick) {
      const std::string chosen = p.chosenFile();
      if (chosen.empty()) continue;
      p.closeWindow(kSaveFileWindow);
      return chosen;
    }
  }
  closeFileWindowOnRequest(p);
  return {};
}

namespace {

// Frame-time readout at (10, 10), then flip and clear (unless the picture
// stays for a panel over it). A frame that does not draw still takes its
// time, but presents nothing.
void finishFrame(Game& game, bool clear, const ShellOptions& options) {
  Platform& p = game.platform;
  game.frameTimeMs = static_cast<float>(p.ticks()) - game.frameStartTicks;
  if (!game.drawing) return;
  if (options.drawOver) options.drawOver(game);
  p.beginScreenDrawing();
  p.setFont(2);
  p.drawText(10, 10, std::to_string(std::lround(game.frameTimeMs)), rgb(0, 0, 0));
  p.endScreenDrawing();
  p.flipBuffers();
  if (clear) p.clearScreen(kSkyColour);
}

}  // namespace

std::optional<LoopEnd> runMainLoopPass(Game& game, const ShellOptions& options, MainLoopState& loop) {
  Platform& p = game.platform;
  const int pass = ++loop.pass;
  // One window event a pass, and the buttons it may have pressed.
  game.lastEvent = p.waitWindowEvent();
  const int control = p.lastControlId();
  const bool click = p.eventKind() == kKindClick;
  if (control == kButtonSettings && click) {
    // A level opened there ends this match for a new one on it, where the
    // program plays more than one match.
    const std::string chosen = showSettingsWindow(p);
    if (!chosen.empty() && options.chosenLevel != nullptr) {
      *options.chosenLevel = chosen;
      return LoopEnd::LevelChosen;
    }
  } else if (control == kButtonQuit) {
    return LoopEnd::Quit;  // at once: the pass does not finish
  } else if (control == kButtonPlay && click) {
    game.pausedFlag = 0;
  }
  // Only the game window's close request ends the game.
  if (game.lastEvent == kEventClose && !closeFileWindowOnRequest(p)) game.quitFlag = 1;
  game.frameStartTicks = static_cast<float>(p.ticks());
  const bool over = options.matchOver && game.quitFlag != 1 && options.matchOver(game);
  if (game.pausedFlag != 1) {
    // The first frame drawn after frames that drew nothing starts on a clear surface.
    if (game.drawing && !loop.surfaceClear) p.clearScreen(kSkyColour);
    frameSchedule(game);
    if (game.healCooldown > 0) --game.healCooldown;
    finishFrame(game, !over && !options.keepPicture, options);
    loop.surfaceClear = game.drawing && !options.keepPicture;
    checkWorldAfterFrame(game);
  }
  // A running game holds the pointer and greys out "Играть"; a paused one lets both go.
  if (game.pausedFlag == 0 && !over) {
    p.releaseMouse(0);
    p.enableButton(kButtonPlay, false);
  } else {
    p.releaseMouse(1);
    p.enableButton(kButtonPlay, true);
  }
  if (options.afterPass) options.afterPass(game, pass);
  if (over) return LoopEnd::MatchOver;
  if (options.maxPasses >= 0 && pass >= options.maxPasses) game.quitFlag = 1;
  if (game.quitFlag == 1) return LoopEnd::Closed;
  return std::nullopt;
}

LoopEnd runPasses(Game& game, const ShellOptions& options) {
  MainLoopState loop;
  for (;;)
    if (const std::optional<LoopEnd> end = runMainLoopPass(game, options, loop)) return *end;
}

int runMainLoop(Game& game, const ShellOptions& options) {
  runPasses(game, options);
  shutdownPlatform(game);
  return 0;
}

}  // namespace dedaru
