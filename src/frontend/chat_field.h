// The chat's one-line field: what the player has typed, as UTF-8, at most so
// many bytes, and only whole, printable characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dedaru {

class ChatField {
 public:
  explicit ChatField(std::size_t limitBytes) : limit_(limitBytes) {}

  // Adds typed text: control characters and broken characters are left
  // out, and so is every character that would pass the limit.
  void type(std::string_view typed);
  // Removes the last character, all its bytes.
  void backspace();
  void clear();

  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }
  // True once a character did not fit, until one is removed.
  bool full() const { return full_; }

 private:
  std::size_t limit_;
  std::string text_;
  bool full_ = false;
};

}  // namespace dedaru
