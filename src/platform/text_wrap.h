// Text broken into lines of at most so many characters (UTF-8 characters,
// not bytes), for the machine's message box, which is as wide as its longest
// line: a long file name or reason would make it wider than the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dedaru {

// Breaks at spaces; a word longer than a line alone is broken between its
// characters. Newlines in `text` stay.
std::string wrapToColumns(std::string_view text, std::size_t columns);

}  // namespace dedaru
