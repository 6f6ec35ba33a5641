// The three sides' team colours stay clearly apart for a player with normal
// colour vision and for one with a full red, green or blue cone deficiency.
// Each deficiency is simulated with the matrices of Machado, Oliveira and
// Fernandes (2009) at severity 1.0, applied in linear RGB; the distance is
// the CIE 1976 colour difference in CIELAB (about 2.3 is just noticeable,
// 40 is as far apart as yellow from orange).
#include "core/team_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace dedaru {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vec = std::array<double, 3>;

struct Vision {
  const char* name;
  Matrix m;
};

constexpr Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Vec linearRgb(TeamColour c) { return {toLinear(c.r / 255.0), toLinear(c.g / 255.0), toLinear(c.b / 255.0)}; }

Vec seenAs(const Vec& rgb, const Matrix& m) {
  Vec out{};
  for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
  return out;
}

// Linear sRGB to CIELAB under the D65 white.
Vec lab(const Vec& rgb) {
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double difference(const Vec& a, const Vec& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(TeamColours, StayApartForEveryKindOfColourVision) {
  constexpr double kClearlyApart = 40;
  for (const Vision& vision : kVisions) {
    for (int a = 1; a <= 3; ++a) {
      for (int b = a + 1; b <= 3; ++b) {
        const double d = difference(lab(seenAs(linearRgb(teamColour(a)), vision.m)),
                                    lab(seenAs(linearRgb(teamColour(b)), vision.m)));
        EXPECT_GE(d, kClearlyApart) << "sides " << a << " and " << b << " under " << vision.name;
      }
    }
  }
}

}  // namespace
}  // namespace dedaru
