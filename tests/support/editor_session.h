// The level editor on the headless platform for tests: a scratch game folder
// whose art folders are the built game's own (so the palette and the pictures
// are real) and whose Tur/ is its own, a scripted run, and what it drew.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "level_files.h"
#include "platform/headless_platform.h"

namespace dedaru::testing {

// Keeps every text of the latest frame, to read the readout and the notices.
class TextRecordingPlatform : public HeadlessPlatform {
 public:
  std::vector<std::string> frameTexts;
  std::vector<std::string> texts;  // of the last frame presented
  void drawText(int x, int y, std::string_view text, std::uint32_t colour) override {
    frameTexts.emplace_back(text);
    HeadlessPlatform::drawText(x, y, text, colour);
  }
  void flipBuffers() override {
    texts = std::move(frameTexts);
    frameTexts.clear();
    HeadlessPlatform::flipBuffers();
  }
  bool drew(const std::string& prefix) const {
    for (const std::string& t : texts)
      if (t.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

struct EditorSession {
  EditorSession() {
    const std::filesystem::path run = DEDARU_RUN_DIR;
    for (const char* name : {"gfx", "sprite", "weapon", "harak", "fon", "music"})
      std::filesystem::create_directory_symlink(run / name, folder.path() / name);
    std::filesystem::create_directories(folder.path() / "Tur");
    editor.launch = [this](const std::string& level) {
      launched.push_back(level);
      return std::string();
    };
  }

  std::filesystem::path path(const std::string& name) const { return folder.path() / name; }

  // Runs the editor on `level` (in the scratch folder) for `passes` passes of
  // the script; the result is the exit status. `afterPass` runs after each pass.
  int run(const std::string& level, const std::string& script, int passes,
          const editor::EditorPassObserver& afterPass = {}) {
    const ScriptParseResult parsed = parseInputScript(script);
    if (!parsed.error.empty()) return -1;
    platform.setScript(parsed.events);
    return editor::runEditor(editor, path(level).string(), passes, afterPass);
  }

  ScratchFolder folder;
  TextRecordingPlatform platform;
  Game game{platform};
  editor::Editor editor{game};
  std::vector<std::string> launched;
};

// A script line for each key press: down at `pass`, up at the next one.
inline std::string tap(int pass, int key) {
  return std::to_string(pass) + " key " + std::to_string(key) + " down\n" + std::to_string(pass + 1) + " key " +
         std::to_string(key) + " up\n";
}
// A key held with a modifier (Ctrl 29, Shift 42) from `pass` to pass + 2.
inline std::string chord(int pass, int modifier, int key) {
  return std::to_string(pass) + " key " + std::to_string(modifier) + " down\n" + tap(pass + 1, key) +
         std::to_string(pass + 3) + " key " + std::to_string(modifier) + " up\n";
}
// A click of a mouse button at (x, y): move, press, release over three passes.
inline std::string click(int pass, int x, int y, const char* button = "left") {
  return std::to_string(pass) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(pass + 1) + " button " + button + " down\n" + std::to_string(pass + 2) + " button " + button +
         " up\n";
}

}  // namespace dedaru::testing
