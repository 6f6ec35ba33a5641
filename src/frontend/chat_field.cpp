#include "frontend/chat_field.h"

#include <algorithm>

#include "net/message.h"

namespace dedaru {

namespace {

// Bytes of the UTF-8 character a lead byte starts (1 for a stray byte).
std::size_t characterBytes(unsigned char lead) {
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

}  // namespace

void ChatField::type(std::string_view typed) {
  for (std::size_t at = 0; at < typed.size();) {
    std::size_t n = std::min(characterBytes(static_cast<unsigned char>(typed[at])), typed.size() - at);
    // A lead byte without its continuation bytes goes alone, so the next character is kept.
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(typed[at + k]) & 0xc0) != 0x80) n = 1;
    const std::string_view character = typed.substr(at, n);
    at += n;
    if (!net::isCleanText(character)) continue;
    if (text_.size() + n > limit_) {
      full_ = true;
      continue;
    }
    text_ += character;
  }
}

void ChatField::backspace() {
  if (text_.empty()) return;
  std::size_t n = text_.size() - 1;
  while (n > 0 && (static_cast<unsigned char>(text_[n]) & 0xc0) == 0x80) --n;
  text_.erase(n);
  full_ = false;
}

void ChatField::clear() {
  text_.clear();
  full_ = false;
}

}  // namespace dedaru
