#include "platform/files/shown_text.h"

namespace dedaru {

namespace {

// The length of the UTF-8 sequence at `text[at]` if it is a whole, valid one
// that is not a control character; 0 otherwise.
std::size_t printableSequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  std::size_t length = 0;
  unsigned int lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  unsigned int code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  if (code >= 0x80 && code <= 0x9F) return 0;  // C1 controls: a terminal takes 0x9B for CSI
  return length;
}

// Appends the escaped text of at most `characters` characters from `text`;
// returns how many bytes of `text` it took.
std::size_t appendEscaped(std::string& out, std::string_view text, std::size_t characters) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::size_t at = 0;
  for (std::size_t shown = 0; at < text.size() && shown < characters; ++shown) {
    if (const std::size_t length = printableSequence(text, at); length > 0) {
      out.append(text.substr(at, length));
      at += length;
    } else {
      const auto c = static_cast<unsigned char>(text[at++]);
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return at;
}

}  // namespace

std::string escapedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text, text.size());
  return out;
}

std::string shownToken(std::string_view token) {
  std::string out;
  if (appendEscaped(out, token, kShownTokenLength) < token.size()) out += "…";
  return out;
}

}  // namespace dedaru
