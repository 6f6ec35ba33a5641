/*
 * Wraps text by cutting it at its newlines and breaking each piece on its own, so existing line
 * breaks survive and an empty line stays empty. Widths count UTF-8 characters, found from their
 * lead bytes, so a break in well-formed text falls between characters.
 */
#include "platform/text_wrap.h"

#include <vector>

namespace dedaru {

namespace {

std::size_t characterBytes(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The characters of `text`, each as its bytes.
std::vector<std::string_view> characters(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = std::min(characterBytes(static_cast<unsigned char>(text[i])), text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

void wrapLine(std::string_view line, std::size_t columns, std::string& out) {
  std::size_t used = 0;  // characters on the current output line
  std::size_t start = 0;
  bool firstWord = true;
  while (start <= line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view word = line.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const std::vector<std::string_view> letters = characters(word);
    // The joining space counts too: with 10 columns, "abcd efgh ij" reaches 4, then 4+1+4=9, and
    // "ij" would need 12, so it starts a new line.
    if (!firstWord && used + 1 + letters.size() <= columns) {
      out += ' ';
      out += word;
      used += 1 + letters.size();
      continue;
    }
    if (!firstWord) out += '\n';
    firstWord = false;
    used = 0;
    for (const std::string_view letter : letters) {
      if (used == columns) {
        out += '\n';
        used = 0;
      }
      out += letter;
      // After a broken word this holds the length of its last piece, so a short word can still
      // follow it there.
      ++used;
    }
  }
}

}  // namespace

std::string wrapToColumns(std::string_view text, std::size_t columns) {
  // With zero columns the test in wrapLine would break before a word's first letter and then never
  // again.
  if (columns == 0) columns = 1;
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    wrapLine(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), columns, out);
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace dedaru
