// Bytes from outside (a file's contents, a file name) made safe to show in a
// message: on a terminal a raw control character can retitle the window or
// move the cursor, and in a C string a NUL ends the message early.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dedaru {

// Longest token a message echoes; a longer one is cut with "…".
inline constexpr std::size_t kShownTokenLength = 40;

// `text` with every control character (C0, DEL, C1, NUL included) and every
// byte that is not UTF-8 written as \xNN; a backslash stays as it is.
std::string escapedText(std::string_view text);

// A token for a message: escaped, and cut after kShownTokenLength characters
// with "…" so that a 60 MB number is never echoed whole.
std::string shownToken(std::string_view token);

}  // namespace dedaru
