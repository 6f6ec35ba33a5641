// The colour of each side's mark (the headgear and scarf its creature wears,
// the badge beside its name): one home for the art generator, which paints the
// marks, and the game, which names the sides with them. A side's record keeps
// its own colour for its name plate; this is the team colour a player tells
// the sides apart by.
//
// Yellow, blue and crimson differ in lightness as well as hue, so they stay
// apart for the red-green colour-blind and the blue-yellow colour-blind too
// (team_colours_test checks it with a simulation of each).
#pragma once

#include <array>
#include <cstdint>

namespace dedaru {

struct TeamColour {
  std::uint8_t r, g, b;
};

// By side id 1..3; [0] is the straw of the training targets, which belong to no side.
inline constexpr std::array<TeamColour, 4> kTeamColours{{
    {214, 178, 96},  // no side: straw
    {250, 215, 30},  // side 1: yellow
    {30, 80, 220},   // side 2: blue
    {200, 20, 60},   // side 3: crimson
}};

constexpr TeamColour teamColour(int side) {
  return side >= 1 && side <= 3 ? kTeamColours[static_cast<std::size_t>(side)] : kTeamColours[0];
}

// As the platform's 0xBBGGRR colour number (red + 256 green + 65536 blue).
constexpr std::uint32_t teamColourNumber(int side) {
  const TeamColour c = teamColour(side);
  return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b) << 16;
}

}  // namespace dedaru
