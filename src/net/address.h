// The network options' values, read the same way by the game, the simulator
// and the server.
#pragma once

#include <cstdint>
#include <string>

namespace dedaru::net {

// "1,3" -> bit s set for side s; the reason when refused.
std::string parseSideList(const std::string& text, std::uint8_t& sides);

// "HOST", "HOST:PORT" or "[v6]:PORT"; PORT 1..65535, `port` kept when absent.
std::string parseAddress(const std::string& text, std::string& host, std::uint16_t& port);

// A UDP port, 0 (any free port) to 65535.
std::string parsePort(const std::string& text, std::uint16_t& port);

}  // namespace dedaru::net
