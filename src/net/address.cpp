/*
 * Parses side lists, ports and host addresses from option text. Each parser returns an empty
 * string on success or else the reason, and writes its results only once the whole text is
 * accepted.
 */
#include "net/address.h"

#include <charconv>

namespace dedaru::net {

std::string parseSideList(const std::string& text, std::uint8_t& sides) {
  std::uint8_t result = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // An empty item, as in "1,,2" or after a last comma, fails here too.
    if (item.size() != 1 || item[0] < '1' || item[0] > '3')
      return "bad side \"" + item + "\" in \"" + text + "\" (sides are 1, 2 and 3, as in 1,3)";
    // "1,3" gives 2 | 8 = 10; a repeated side changes nothing.
    result = static_cast<std::uint8_t>(result | (1u << (item[0] - '0')));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  sides = result;
  return {};
}

std::string parsePort(const std::string& text, std::uint16_t& port) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must reach the text's end, so "80x" is refused, and so is a sign.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 65535)
    return "bad port \"" + text + "\" (0 to 65535)";
  port = static_cast<std::uint16_t>(value);
  return {};
}

std::string parseAddress(const std::string& text, std::string& host, std::uint16_t& port) {
  std::string name = text;
  std::string portText;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string::npos) return "bad address \"" + text + "\"";
    // The brackets keep the host's own colons apart from the port's: "[::1]:80" gives "::1" and
    // "80".
    name = text.substr(1, close - 1);
    if (close + 1 < text.size()) {
      if (text[close + 1] != ':') return "bad address \"" + text + "\"";
      portText = text.substr(close + 2);
    }
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string::npos) {
    name = text.substr(0, colon);
    portText = text.substr(colon + 1);
  }
  if (name.empty()) return "no host in \"" + text + "\" (HOST or HOST:PORT)";
  if (!portText.empty()) {
    std::uint16_t p = 0;
    if (std::string why = parsePort(portText, p); !why.empty() || p == 0) return "bad port in \"" + text + "\"";
    port = p;
  } else if (text.back() == ':') {
    // "HOST:" promises a port and has none, so it does not fall back on the port passed in.
    return "bad port in \"" + text + "\"";
  }
  host = name;
  return {};
}

}  // namespace dedaru::net
