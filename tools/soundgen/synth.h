// Small building blocks for the sound generator: a seeded noise source,
// band-limited oscillators, filters and envelopes. Everything works on
// float samples at one fixed rate, and nothing reads the clock or a global
// random source, so every build makes the same sounds.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace dedaru::soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// Stereo buffer as two planes.
struct Stereo {
  Samples left, right;
  explicit Stereo(std::size_t n = 0) : left(n, 0.0f), right(n, 0.0f) {}
  std::size_t size() const { return left.size(); }
};

inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// xorshift64*: fixed seed, same numbers everywhere.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // Uniform in [-1, 1).
  double white() { return static_cast<double>(next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }
  // Uniform in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

 private:
  std::uint64_t state_;
};

// The polyBLEP correction that takes the aliasing edge off a step in a
// naive saw or pulse; t is the phase in [0, 1), dt the phase increment.
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Band-limited saw and pulse from a running phase.
class Oscillator {
 public:
  explicit Oscillator(double phase = 0.0) : phase_(phase) {}
  double saw(double hz) {
    double dt = hz / kSampleRate;
    double v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
    advance(dt);
    return v;
  }
  double pulse(double hz, double duty) {
    double dt = hz / kSampleRate;
    double v = phase_ < duty ? 1.0 : -1.0;
    v += polyBlep(phase_, dt);
    double shifted = phase_ - duty;
    if (shifted < 0.0) shifted += 1.0;
    v -= polyBlep(shifted, dt);
    advance(dt);
    return v;
  }
  double sine(double hz) {
    double v = std::sin(2.0 * kPi * phase_);
    advance(hz / kSampleRate);
    return v;
  }
  double triangle(double hz) {
    double v = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
    advance(hz / kSampleRate);
    return v;
  }

 private:
  void advance(double dt) {
    phase_ += dt;
    phase_ -= std::floor(phase_);
  }
  double phase_;
};

// One-pole low-pass; the high-pass is the input minus it.
class OnePole {
 public:
  double lowpass(double x, double hz) {
    double a = 1.0 - std::exp(-2.0 * kPi * hz / kSampleRate);
    state_ += a * (x - state_);
    return state_;
  }
  double highpass(double x, double hz) { return x - lowpass(x, hz); }

 private:
  double state_ = 0.0;
};

// Chamberlin state-variable filter (stable below about a sixth of the rate).
class StateVariable {
 public:
  struct Out {
    double low, band, high;
  };
  Out run(double x, double hz, double q) {
    double f = 2.0 * std::sin(kPi * std::fmin(hz, kSampleRate / 6.5) / kSampleRate);
    double damp = 1.0 / q;
    low_ += f * band_;
    double high = x - low_ - damp * band_;
    band_ += f * high;
    return {low_, band_, high};
  }

 private:
  double low_ = 0.0, band_ = 0.0;
};

// Attack-decay-sustain-release level at time t (seconds) of a note held for
// `hold` seconds.
struct Adsr {
  double attack, decay, sustain, release;
  double level(double t, double hold) const {
    auto held = [&](double u) {
      if (u < attack) return u / attack;
      u -= attack;
      if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
      return sustain;
    };
    if (t < hold) return held(t);
    double r = t - hold;
    if (r >= release) return 0.0;
    return held(hold) * (1.0 - r / release);
  }
  double length(double hold) const { return hold + release; }
};

// Linear fade to silence over the last `seconds` of the buffer.
inline void fadeOut(Samples& s, double seconds) {
  std::size_t n = static_cast<std::size_t>(seconds * kSampleRate);
  if (n > s.size()) n = s.size();
  for (std::size_t i = 0; i < n; ++i) s[s.size() - n + i] *= static_cast<float>(1.0 - double(i + 1) / double(n));
}

// Scales so the largest magnitude is `peak` (well below full scale, leaving
// room for the codec's overshoot).
inline void normalise(Samples& s, double peak) {
  float m = 0.0f;
  for (float v : s) m = std::fmax(m, std::fabs(v));
  if (m <= 0.0f) return;
  float g = static_cast<float>(peak / m);
  for (float& v : s) v *= g;
}

inline void normalise(Stereo& s, double peak) {
  float m = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) m = std::fmax(m, std::fmax(std::fabs(s.left[i]), std::fabs(s.right[i])));
  if (m <= 0.0f) return;
  float g = static_cast<float>(peak / m);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s.left[i] *= g;
    s.right[i] *= g;
  }
}

}  // namespace dedaru::soundgen
