/*
 * Draws push buttons and a scrolling folder list through an SDL renderer, with bevels made from
 * filled rectangles and lines. Text is rasterised once per string and colour into a texture, which
 * later draws copy and stretch. The list reads its folder when shown, then works from that copy:
 * input moves the selection and the top row, and painting turns both into rows and a scroll thumb.
 * Handling input draws nothing, so the caller has to repaint when a change is reported. The button
 * and list painting end by switching clipping off, so a caller's own clip rectangle does not
 * survive them.
 */
#include "platform/sdl/sdl_widgets.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/translation.h"

namespace dedaru {

std::string findFontFile(const std::string& family, bool bold) {
  std::string path;
  if (!FcInit()) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (pattern == nullptr) return path;
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  // Fontconfig expects both substitution passes before a match: they add the configured aliases
  // and fill in the properties left open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // The match is the closest installed font, so an absent family normally still yields the file of
  // a substitute.
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
      path = reinterpret_cast<const char*>(file);
    // The file name belongs to the match, so it has to be copied into path before this call.
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

// --- text ---------------------------------------------------------------------

TextPainter::TextPainter(SDL_Renderer* renderer, int pixelSize) : renderer_(renderer) {
  // Later families get their turn when the earlier one gave no file or its file would not open. If
  // all fail, font_ stays null, widths and heights are 0 and nothing is drawn.
  for (const char* family : {"Arial", "Liberation Sans", "DejaVu Sans"}) {
    const std::string file = findFontFile(family, false);
    if (!file.empty()) font_ = Font::openFile(file, pixelSize, 72);  // at 72 dpi a point is a pixel
    if (font_ != nullptr) break;
  }
}

// The painter must be destroyed before its renderer, because SDL_DestroyRenderer frees the
// renderer's textures itself.
TextPainter::~TextPainter() {
  for (auto& [key, e] : cache_)
    if (e.texture != nullptr) SDL_DestroyTexture(e.texture);
}

// The returned reference points into cache_ and may dangle after the next call, which can empty
// the cache.
TextPainter::Entry& TextPainter::entry(const std::string& text, SDL_Color c) {
  std::string key = text;
  // The key is the text, a zero byte and four colour bytes, so one label in black and in grey
  // makes two entries.
  key.push_back('\0');
  key.append({static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)});
  auto found = cache_.find(key);
  if (found != cache_.end()) return found->second;
  // Tested before inserting, so the map reaches 513 entries and the next new key clears it.
  if (cache_.size() > 512) {  // a long folder listing: start over rather than grow
    for (auto& [k, e] : cache_)
      if (e.texture != nullptr) SDL_DestroyTexture(e.texture);
    cache_.clear();
  }
  Entry e;
  // Empty text, a missing font or a failed texture still gets an entry, with a null texture, so
  // the attempt is not repeated on each repaint.
  const TextImage* image = font_ != nullptr && !text.empty() ? &font_->render(text) : nullptr;
  if (image != nullptr && image->maskWidth > 0 && image->maskHeight > 0) {
    // The colour in every pixel, the coverage (times the colour's own alpha,
    // when it has one) as the pixel's alpha.
    const std::uint32_t alpha = c.a != 0 ? c.a : 255;
    const std::uint32_t rgb = static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
    // The surface below reads maskWidth * maskHeight pixels from this buffer, so coverage has to
    // hold that many values, row after row.
    std::vector<std::uint32_t> pixels(image->coverage.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      // The shifts divide by 255 without a division. Alpha 128 with coverage 255 gives 32640, then
      // (32640 + 1 + 127) >> 8 = 128.
      const std::uint32_t a = alpha == 255
                                  ? image->coverage[i]
                                  : (alpha * image->coverage[i] + 1 + ((alpha * image->coverage[i]) >> 8)) >> 8;
      pixels[i] = a << 24 | rgb;
    }
    // The surface borrows the vector's memory, so the vector must outlive it.
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image->maskWidth, image->maskHeight,
                                                                  32, image->maskWidth * 4, SDL_PIXELFORMAT_ARGB8888)) {
      // The texture takes its own copy of the pixels, which lets the surface and the vector go
      // afterwards. It also takes over the alpha blending SDL sets for surfaces with an alpha
      // channel.
      e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      e.w = surface->w;
      e.h = surface->h;
      SDL_FreeSurface(surface);
    }
  }
  return cache_.emplace(std::move(key), e).first->second;
}

void TextPainter::draw(const std::string& text, SDL_Color colour, float x, float y, float scaleX, float scaleY) {
  const Entry& e = entry(text, colour);
  if (e.texture == nullptr) return;
  // Whole pixels: a label between pixels would be smeared by the filtering.
  const SDL_Rect to{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                    static_cast<int>(std::lround(static_cast<float>(e.w) * scaleX)),
                    static_cast<int>(std::lround(static_cast<float>(e.h) * scaleY))};
  SDL_RenderCopy(renderer_, e.texture, nullptr, &to);
}

// The width is unscaled, so callers multiply it by their own stretch. Colour does not affect it,
// hence a cache keyed by the text alone.
int TextPainter::width(const std::string& text) {
  if (font_ == nullptr || text.empty()) return 0;
  if (const auto found = widths_.find(text); found != widths_.end()) return found->second;
  const int w = font_->textWidth(text);
  if (widths_.size() > 512) widths_.clear();  // a long folder listing: start over rather than grow
  widths_.emplace(text, w);
  return w;
}

int TextPainter::height() const { return font_ != nullptr ? font_->lineHeight() : 0; }

// --- push buttons ---------------------------------------------------------------

namespace {

constexpr SDL_Color kFace{212, 208, 200, 255};
constexpr SDL_Color kLight{255, 255, 255, 255};
constexpr SDL_Color kMidLight{233, 231, 227, 255};
constexpr SDL_Color kShadow{128, 128, 128, 255};
constexpr SDL_Color kDarkShadow{64, 64, 64, 255};
constexpr SDL_Color kLabel{0, 0, 0, 255};
// Also the ink of the selected row's name, on top of kHighlight.
constexpr SDL_Color kWindow{255, 255, 255, 255};
constexpr SDL_Color kHighlight{10, 36, 106, 255};

void setColour(SDL_Renderer* r, SDL_Color c) { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }

void fill(SDL_Renderer* r, SDL_Color c, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  setColour(r, c);
  const SDL_Rect rect{x, y, w, h};
  SDL_RenderFillRect(r, &rect);
}

// One ring of a bevel: top and left in `light`, bottom and right in `dark`.
void bevel(SDL_Renderer* r, const SDL_Rect& a, int inset, SDL_Color light, SDL_Color dark) {
  const int x0 = a.x + inset;
  const int y0 = a.y + inset;
  // The last pixel inside the ring, not one past it: x = 10 and w = 75 give 84 at inset 0 and 83
  // at inset 1.
  const int x1 = a.x + a.w - 1 - inset;
  const int y1 = a.y + a.h - 1 - inset;
  if (x1 <= x0 || y1 <= y0) return;
  setColour(r, light);
  // The light lines stop one pixel short, leaving the top right and bottom left corners to the
  // dark lines.
  SDL_RenderDrawLine(r, x0, y0, x1 - 1, y0);
  SDL_RenderDrawLine(r, x0, y0, x0, y1 - 1);
  setColour(r, dark);
  SDL_RenderDrawLine(r, x0, y1, x1, y1);
  SDL_RenderDrawLine(r, x1, y0, x1, y1);
}

}  // namespace

// The rectangle is in output pixels while the text is measured unscaled, so the label's size is
// scaled before centring: 40 wide at scaleX 1.5 takes 60, and starts 45 into a button 150 wide.
void drawPushButton(SDL_Renderer* r, TextPainter& text, const SDL_Rect& rect, const std::string& label, bool enabled,
                    bool pressed, float scaleX, float scaleY) {
  fill(r, kFace, rect.x, rect.y, rect.w, rect.h);
  // Swapping the light and dark sides of both rings makes the button look sunken.
  if (pressed) {
    bevel(r, rect, 0, kDarkShadow, kLight);
    bevel(r, rect, 1, kShadow, kMidLight);
  } else {
    bevel(r, rect, 0, kLight, kDarkShadow);
    bevel(r, rect, 1, kMidLight, kShadow);
  }
  const float w = static_cast<float>(text.width(label)) * scaleX;
  const float h = static_cast<float>(text.height()) * scaleY;
  float x = static_cast<float>(rect.x) + (static_cast<float>(rect.w) - w) / 2;
  float y = static_cast<float>(rect.y) + (static_cast<float>(rect.h) - h) / 2;
  if (pressed) {
    x += 1;
    y += 1;
  }
  // A label larger than its button gets a negative margin when centred; the clip keeps it off the
  // surroundings.
  SDL_RenderSetClipRect(r, &rect);
  if (enabled) {
    text.draw(label, kLabel, x, y, scaleX, scaleY);
  } else {
    // Disabled: the engraved grey label.
    text.draw(label, kLight, x + 1, y + 1, scaleX, scaleY);
    // Drawn second, so the grey text lies over the light copy one pixel down and right.
    text.draw(label, kShadow, x, y, scaleX, scaleY);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

// --- the file list ---------------------------------------------------------------

namespace {

std::string sizeText(std::uintmax_t bytes) {
  // Explorer's way: whole kilobytes, rounded up.
  const std::uintmax_t kb = (bytes + 1023) / 1024;
  std::string digits = std::to_string(kb);
  // Spaces go in from the right, so the positions still to come do not shift: 1234567 becomes 1234
  // 567, then 1 234 567.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), " ");
  return digits + tr(" КБ");
}

// The file clock may have another epoch and a finer tick than the system clock, so the time is
// converted and then cast before to_time_t takes it. The result is local time, or empty when the
// conversion to local time fails.
std::string timeText(std::filesystem::file_time_type when) {
  const auto system = std::chrono::file_clock::to_sys(when);
  const std::time_t t =
      std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return {};
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%d.%m.%Y %H:%M", &local);
  return buffer;
}

struct Column {
  const char* title;
  int width;
  bool right;
};
// The order must match the cells array in paint(), which indexes these columns by position. Titles
// are translated when painted.
constexpr Column kColumns[] = {
    {translatable("Имя"), 170, false}, {translatable("Размер"), 70, true}, {translatable("Изменён"), 118, false}};
constexpr int kScrollBarWidth = 16;

}  // namespace

// Starts afresh with no selection and the first row on top. A folder that cannot be read gives an
// empty list, and an error midway keeps the entries found so far.
void FileListView::show(int id, const SDL_Rect& rect, const std::string& folder) {
  id_ = id;
  folder_ = folder;
  rect_ = rect;
  entries_.clear();
  selected_ = -1;
  top_ = 0;
  std::error_code error;
  std::vector<std::pair<bool, Entry>> found;  // (is folder, entry)
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Kept apart from the loop's own error, so an entry whose size or time cannot be read gets a
    // blank cell instead of ending the listing.
    std::error_code statError;
    const bool isFolder = it->is_directory(statError);
    Entry e;
    e.folder = isFolder;
    e.name = it->path().filename().string();
    if (!isFolder) {
      const auto bytes = it->file_size(statError);
      if (!statError) e.size = sizeText(bytes);
    }
    statError.clear();
    const auto when = it->last_write_time(statError);
    if (!statError) e.modified = timeText(when);
    found.emplace_back(isFolder, std::move(e));
  }
  // Folders first, then files, each by name.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first;
    // Compares bytes, not letters in a language's order: "B" comes before "a".
    return a.second.name < b.second.name;
  });
  for (auto& [isFolder, e] : found) entries_.push_back(std::move(e));
}

// Counts whole rows, after the frame's two pixels and the header: a height of 190 leaves 170,
// which is 10 rows. The minimum of 1 keeps paging and scrolling moving in a very low list.
int FileListView::visibleRows() const { return std::max(1, (rect_.h - 2 - kHeaderHeight) / kRowHeight); }

void FileListView::select(int row) {
  if (entries_.empty()) return;
  // Callers may pass a row out of range, as the arrow and page keys do at either end; it is
  // clamped here.
  selected_ = std::clamp(row, 0, static_cast<int>(entries_.size()) - 1);
  // Keep the selection in view.
  if (selected_ < top_) top_ = selected_;
  // With 10 rows visible from the top, selecting row 12 makes top_ 3, so rows 3 to 12 show.
  if (selected_ >= top_ + visibleRows()) top_ = selected_ - visibleRows() + 1;
}

// Leaves the selection alone, so the wheel can move it out of view until the next select(). With
// 25 entries and 10 visible rows, top_ stops at 15.
void FileListView::scrollBy(int rows) {
  const int maxTop = std::max(0, static_cast<int>(entries_.size()) - visibleRows());
  top_ = std::clamp(top_ + rows, 0, maxTop);
}

// handle() can report a folder as opened too; the empty path returned here is how the caller
// tells.
std::string FileListView::selectedFile() const {
  if (selected_ < 0 || selected_ >= static_cast<int>(entries_.size())) return {};
  const Entry& e = entries_[static_cast<std::size_t>(selected_)];
  return e.folder ? std::string() : (std::filesystem::path(folder_) / e.name).string();
}

bool FileListView::handle(const SDL_Event& event, bool& selectionChanged, bool& opened) {
  const int before = selected_;
  const int topBefore = top_;
  opened = false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button != SDL_BUTTON_LEFT) break;
      const int x = event.button.x;
      const int y = event.button.y;
      const int rowsTop = rect_.y + 1 + kHeaderHeight;
      // The scroll bar's strip is excluded even when no bar is shown, as are the header and the
      // top of the frame.
      if (x < rect_.x || x >= rect_.x + rect_.w - kScrollBarWidth || y < rowsTop || y >= rect_.y + rect_.h) break;
      const int row = top_ + (y - rowsTop) / kRowHeight;
      // A press below the last entry changes nothing; without this test select() would clamp it to
      // the last row.
      if (row < static_cast<int>(entries_.size())) {
        select(row);
        opened = event.button.clicks >= 2;
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      scrollBy(event.wheel.y > 0 ? -3 : event.wheel.y < 0 ? 3 : 0);
      break;
    case SDL_KEYDOWN:
      switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_UP:
          select(selected_ < 0 ? 0 : selected_ - 1);
          break;
        case SDL_SCANCODE_DOWN:
          // With nothing selected, -1 + 1 picks the first row.
          select(selected_ + 1);
          break;
        case SDL_SCANCODE_PAGEUP:
          select(selected_ - visibleRows());
          break;
        case SDL_SCANCODE_PAGEDOWN:
          select(selected_ + visibleRows());
          break;
        case SDL_SCANCODE_HOME:
          select(0);
          break;
        case SDL_SCANCODE_END:
          select(static_cast<int>(entries_.size()) - 1);
          break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
          opened = selected_ >= 0;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  // Opening counts as a change even if the row was already selected, while scrolling alone affects
  // just the return value.
  selectionChanged = selected_ != before || opened;
  return selectionChanged || top_ != topBefore;
}

void FileListView::paint(SDL_Renderer* r, TextPainter& text) {
  const SDL_Rect& a = rect_;
  // Sunken frame around a white field.
  fill(r, kWindow, a.x, a.y, a.w, a.h);
  bevel(r, a, 0, kShadow, kLight);
  const int innerX = a.x + 1;
  const int innerW = a.w - 2;
  const int textY = (kRowHeight - text.height()) / 2;
  // Header cells.
  int x = innerX;
  for (const Column& c : kColumns) {
    const SDL_Rect cell{x, a.y + 1, c.width, kHeaderHeight};
    fill(r, kFace, cell.x, cell.y, cell.w, cell.h);
    bevel(r, cell, 0, kLight, kShadow);
    SDL_RenderSetClipRect(r, &cell);
    text.draw(tr(c.title), kLabel, static_cast<float>(x + 5),
              static_cast<float>(cell.y + (kHeaderHeight - text.height()) / 2));
    SDL_RenderSetClipRect(r, nullptr);
    x += c.width;
  }
  // Continues the header across the width the columns leave free.
  if (x < innerX + innerW) {
    const SDL_Rect rest{x, a.y + 1, innerX + innerW - x, kHeaderHeight};
    fill(r, kFace, rest.x, rest.y, rest.w, rest.h);
    bevel(r, rest, 0, kLight, kShadow);
  }
  // Rows.
  const int rowsTop = a.y + 1 + kHeaderHeight;
  const int rows = visibleRows();
  const bool scrolling = static_cast<int>(entries_.size()) > rows;
  const int rowsW = innerW - (scrolling ? kScrollBarWidth : 0);
  const SDL_Rect rowsArea{innerX, rowsTop, rowsW, a.y + a.h - 1 - rowsTop};
  // Runs one row past the whole ones, so a partly visible row fills the bottom; rowsArea cuts it
  // off at the frame.
  for (int i = 0; i <= rows && top_ + i < static_cast<int>(entries_.size()); ++i) {
    const Entry& e = entries_[static_cast<std::size_t>(top_ + i)];
    const int y = rowsTop + i * kRowHeight;
    const bool isSelected = top_ + i == selected_;
    const SDL_Color ink = isSelected ? kWindow : kLabel;
    SDL_RenderSetClipRect(r, &rowsArea);
    // The highlight covers the name column alone, which is why the other cells keep the dark ink.
    if (isSelected) fill(r, kHighlight, innerX, y, std::min(rowsW, kColumns[0].width), kRowHeight);
    int cx = innerX;
    const std::string* cells[] = {&e.name, &e.size, &e.modified};
    for (int c = 0; c < 3; ++c) {
      SDL_Rect cell{cx, y, kColumns[c].width - 4, kRowHeight};
      // Cuts the cell to the row area, so long names stay out of the next column and the last row
      // stays inside the frame.
      SDL_IntersectRect(&cell, &rowsArea, &cell);
      SDL_RenderSetClipRect(r, &cell);
      // Right-aligned text ends 8 pixels before the column's edge: a cell at 171, 70 wide, with 30
      // pixels of text starts at 203.
      const float tx = kColumns[c].right ? static_cast<float>(cx + kColumns[c].width - 8 - text.width(*cells[c]))
                                         : static_cast<float>(cx + 5);
      text.draw(*cells[c], c == 0 ? ink : kLabel, tx, static_cast<float>(y + textY));
      cx += kColumns[c].width;
    }
    SDL_RenderSetClipRect(r, nullptr);
  }
  // The scroll bar of a long folder.
  if (scrolling) {
    const SDL_Rect bar{innerX + innerW - kScrollBarWidth, rowsTop, kScrollBarWidth, rowsArea.h};
    fill(r, kMidLight, bar.x, bar.y, bar.w, bar.h);
    const int total = static_cast<int>(entries_.size());
    // The thumb's share of the bar is the visible share of the entries, but at least 10 pixels:
    // 170 * 10 / 25 = 68.
    const int thumbH = std::max(10, bar.h * rows / total);
    // The thumb travels the 102 pixels left over in that example, reaching the bottom when top_ is
    // 15, its largest value.
    const int thumbY = bar.y + (bar.h - thumbH) * top_ / std::max(1, total - rows);
    const SDL_Rect thumb{bar.x, thumbY, bar.w, thumbH};
    fill(r, kFace, thumb.x, thumb.y, thumb.w, thumb.h);
    bevel(r, thumb, 0, kLight, kDarkShadow);
    bevel(r, thumb, 1, kMidLight, kShadow);
  }
}

}  // namespace dedaru
