// The controls the SDL backend draws itself: push buttons over the game
// surface and the details-view file list of the file window, with the text
// they show.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fonts/fonts.h"

namespace dedaru {

// The font file fontconfig picks for a family ("Arial" gives a metric twin),
// empty when there is none.
std::string findFontFile(const std::string& family, bool bold);

// UTF-8 text drawn through one renderer, each distinct string rendered once.
class TextPainter {
 public:
  TextPainter(SDL_Renderer* renderer, int pixelSize);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  bool ready() const { return font_ != nullptr; }
  // Text with its top-left corner at (x, y), stretched by (scaleX, scaleY).
  void draw(const std::string& text, SDL_Color colour, float x, float y, float scaleX = 1, float scaleY = 1);
  int width(const std::string& text);
  int height() const;

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
  };
  Entry& entry(const std::string& text, SDL_Color colour);

  SDL_Renderer* renderer_;
  std::unique_ptr<Font> font_;
  std::map<std::string, Entry> cache_;
  // Widths measured once: the buttons ask for theirs on every repaint.
  std::map<std::string, int> widths_;
};

struct PushButton {
  int window = 0;
  int id = 0;
  SDL_Rect rect{};  // in surface pixels
  std::string label;
  bool enabled = true;
};

// A bevelled push button; `rect` in output pixels, `scale` the surface-to-output stretch.
void drawPushButton(SDL_Renderer* renderer, TextPainter& text, const SDL_Rect& rect, const std::string& label,
                    bool enabled, bool pressed, float scaleX, float scaleY);

// The explorer-style list of one folder: name, size and modification time,
// one row selected, the selection kept in view.
class FileListView {
 public:
  void show(int id, const SDL_Rect& rect, const std::string& folder);
  int id() const { return id_; }
  const SDL_Rect& rect() const { return rect_; }
  int selected() const { return selected_; }
  int top() const { return top_; }
  std::size_t size() const { return entries_.size(); }

  // Mouse and keyboard of the file window; true when the view changed.
  // `opened` is set by a double click on a row or Enter on the selection.
  bool handle(const SDL_Event& event, bool& selectionChanged, bool& opened);
  // The full path of the selected entry, empty when none is selected or it is a folder.
  std::string selectedFile() const;
  void paint(SDL_Renderer* renderer, TextPainter& text);

  static constexpr int kHeaderHeight = 18;
  static constexpr int kRowHeight = 17;

 private:
  struct Entry {
    bool folder = false;
    std::string name;
    std::string size;
    std::string modified;
  };
  int visibleRows() const;
  void select(int row);
  void scrollBy(int rows);

  int id_ = 0;
  std::string folder_;
  SDL_Rect rect_{};
  std::vector<Entry> entries_;
  int selected_ = -1;
  int top_ = 0;
};

}  // namespace dedaru
