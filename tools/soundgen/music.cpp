/*
 * A stereo music loop is composed from tables of chords and melody and rendered in code. Each
 * voice function returns one note or drum hit as samples, and the main function adds these into
 * one full-length track per part, bar by bar. Everything that runs past the end wraps round to the
 * start, so the loop joins without a cut tail. The tracks are then weighted, panned and summed,
 * and the level is set last. Noise seeds are fixed or derived from the bar number, so nothing
 * random enters.
 */
#include "music.h"

#include <array>

namespace dedaru::soundgen {
namespace {

// The form built below has 32 bars, and its tables are indexed by bar, so kMusicBars must not
// exceed 32.
constexpr std::size_t kLoopLength = std::size_t(kMusicBars) * kSamplesPerBar;
constexpr int kSamplesPerEighth = kSamplesPerBeat / 2;
// Integer division: kSamplesPerBeat has to be a multiple of 4, or notes placed on sixteenths drift
// ahead of the beat.
constexpr int kSamplesPerSixteenth = kSamplesPerBeat / 4;
constexpr double kMusicPeak = 0.55;  // the music sits under the effects

enum class Chord { C, G, Am, F, Dm };

struct ChordNotes {
  int bassRoot;                // MIDI note in the second octave
  std::array<int, 3> voicing;  // close triad around middle C, voice-led
};

// Neighbouring chords move by small steps: from C to G the upper notes go 60 to 59, 64 to 62, and
// 67 stays.
ChordNotes notesOf(Chord c) {
  switch (c) {
    case Chord::C:
      return {36, {60, 64, 67}};
    case Chord::G:
      return {43, {59, 62, 67}};
    case Chord::Am:
      return {45, {60, 64, 69}};
    case Chord::F:
      return {41, {60, 65, 69}};
    case Chord::Dm:
      return {38, {62, 65, 69}};
  }
  // Reached only by a value outside the enumerators, which then plays as C.
  return {36, {60, 64, 67}};
}

// Melody note: MIDI pitch (0 = rest) and length in eighths; each bar sums to 8.
struct Note {
  int pitch;
  int eighths;
};
using Bar = std::vector<Note>;

constexpr int D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83;
constexpr int C6 = 84, D6 = 86, E6 = 88, F6 = 89;
constexpr int kRest = 0;

// Section A: C G Am F C G F G. Three endings for its three appearances.
const std::array<Chord, 8> kChordsA = {Chord::C, Chord::G, Chord::Am, Chord::F, Chord::C, Chord::G, Chord::F, Chord::G};
// Section B: Am F C G Am F Dm G, the contrasting middle.
const std::array<Chord, 8> kChordsB = {Chord::Am, Chord::F, Chord::C,  Chord::G,
                                       Chord::Am, Chord::F, Chord::Dm, Chord::G};

// The first six bars are shared and the ending supplies the last two, so the result has the eight
// bars addSection counts on. Any value other than 1 or 2 gives the third ending. Nothing checks
// that a bar sums to 8 eighths; a longer one would run over the next bar's notes.
std::vector<Bar> melodyA(int ending) {
  std::vector<Bar> bars = {
      {{E5, 1}, {G5, 1}, {C6, 2}, {B5, 1}, {C6, 1}, {G5, 2}},
      {{D5, 2}, {G5, 2}, {B5, 3}, {A5, 1}},
      {{C6, 2}, {A5, 1}, {E5, 1}, {A5, 2}, {C6, 2}},
      {{A5, 3}, {G5, 1}, {F5, 2}, {A5, 2}},
      {{G5, 1}, {E5, 1}, {G5, 1}, {C6, 1}, {E6, 2}, {D6, 1}, {C6, 1}},
      {{B5, 2}, {D6, 2}, {G5, 2}, {B5, 2}},
  };
  if (ending == 1) {
    bars.push_back({{A5, 1}, {C6, 1}, {A5, 1}, {F5, 1}, {G5, 2}, {A5, 2}});
    bars.push_back({{B5, 2}, {A5, 1}, {G5, 1}, {D5, 2}, {kRest, 2}});
  } else if (ending == 2) {
    bars.push_back({{F5, 2}, {A5, 2}, {C6, 2}, {A5, 2}});
    bars.push_back({{G5, 6}, {kRest, 2}});
  } else {
    bars.push_back({{A5, 1}, {C6, 1}, {A5, 1}, {F5, 1}, {G5, 2}, {A5, 2}});
    bars.push_back({{B5, 2}, {C6, 1}, {D6, 1}, {G5, 4}});
  }
  return bars;
}

// The last bar climbs G, B, D, F over the G chord, which pulls back to the C that opens section A.
std::vector<Bar> melodyB() {
  return {
      {{E6, 4}, {C6, 2}, {A5, 2}},          {{C6, 2}, {A5, 2}, {F5, 4}},
      {{G5, 2}, {C6, 2}, {E6, 2}, {D6, 2}}, {{D6, 4}, {B5, 4}},
      {{E6, 2}, {D6, 2}, {C6, 2}, {E6, 2}}, {{A5, 2}, {C6, 2}, {F6, 3}, {E6, 1}},
      {{D6, 2}, {C6, 2}, {A5, 2}, {F5, 2}}, {{G5, 2}, {B5, 2}, {D6, 2}, {F6, 2}},
  };
}

// Adds a rendered voice into the loop at `start`, wrapping past the end onto
// the beginning: the release of the last bar becomes the tail under bar one.
void addWrapped(Samples& out, std::size_t start, const Samples& voice, double gain) {
  // Adds to what is there, so notes may overlap. With a loop of 100 samples, a 4-sample voice at
  // 98 lands on 98, 99, 0 and 1.
  for (std::size_t i = 0; i < voice.size(); ++i) out[(start + i) % out.size()] += static_cast<float>(gain * voice[i]);
}

std::size_t lengthOf(double seconds) { return static_cast<std::size_t>(seconds * kSampleRate); }

// Renders one note; `hold` is in seconds, and the buffer length and the envelope level must be
// given the same value.
Samples leadVoice(int pitch, double hold) {
  const Adsr env{0.012, 0.12, 0.7, 0.09};
  Samples v(lengthOf(env.length(hold)));
  Oscillator osc, vib;
  StateVariable tone;
  const double hz = midiToHz(pitch);
  for (std::size_t i = 0; i < v.size(); ++i) {
    double t = double(i) / kSampleRate;
    // No vibrato for the first 0.15 s, then a ramp to the full 0.4 % at 0.35 s. At 0.225 s, where
    // a single eighth stops being held, the depth is only 0.15 %, so short notes stay nearly
    // straight.
    double depth = 0.004 * std::fmin(1.0, std::fmax(0.0, (t - 0.15) / 0.2));  // vibrato grows in
    double f = hz * (1.0 + depth * vib.sine(5.5));
    double raw = 0.75 * osc.pulse(f, 0.3);
    v[i] = static_cast<float>(env.level(t, hold) * tone.run(raw, 3200.0, 0.8).low);
  }
  return v;
}

Samples padVoice(int pitch, double hold, bool upper) {
  const Adsr env{0.09, 0.35, 0.75, 0.45};
  Samples v(lengthOf(env.length(hold)));
  // Different start values for the two sides, so left and right do not render the same wave.
  Oscillator a(upper ? 0.3 : 0.1), b(upper ? 0.7 : 0.55);
  OnePole f1, f2;
  const double hz = midiToHz(pitch);
  // A frequency ratio, not a number of cents: 1.0025 is about 4.3 cents sharp.
  const double cents = upper ? 1.0025 : 0.9975;  // the two sides are detuned apart
  for (std::size_t i = 0; i < v.size(); ++i) {
    double t = double(i) / kSampleRate;
    // The octave saw is detuned the opposite way, by dividing: for 440 Hz and the upper side the
    // two run at 441.1 and about 877.8 Hz, so they beat slowly.
    double raw = a.saw(hz * cents) + 0.5 * b.saw(hz * 2.0 / cents);
    // Two gentle filters in series cut the highs more steeply than one would.
    v[i] = static_cast<float>(env.level(t, hold) * f2.lowpass(f1.lowpass(raw, 1100.0), 1600.0));
  }
  return v;
}

Samples stabVoice(int pitch) {
  const Adsr env{0.003, 0.1, 0.0, 0.04};
  // Fixed, so stabs are equally short whatever the chord.
  const double hold = 0.11;
  Samples v(lengthOf(env.length(hold)));
  Oscillator tri, saw;
  OnePole f;
  const double hz = midiToHz(pitch);
  for (std::size_t i = 0; i < v.size(); ++i) {
    double t = double(i) / kSampleRate;
    double raw = tri.triangle(hz) + 0.35 * f.lowpass(saw.saw(hz), 2500.0);
    v[i] = static_cast<float>(env.level(t, hold) * raw);
  }
  return v;
}

Samples bassVoice(int pitch, double hold) {
  const Adsr env{0.004, 0.12, 0.6, 0.05};
  Samples v(lengthOf(env.length(hold)));
  Oscillator saw, sub;
  StateVariable filter;
  const double hz = midiToHz(pitch);
  for (std::size_t i = 0; i < v.size(); ++i) {
    double t = double(i) / kSampleRate;
    // Falls from 1680 Hz towards 280 Hz, passing about 795 Hz after 50 ms.
    double cutoff = 280.0 + 1400.0 * std::exp(-t / 0.05);  // the pluck
    // The sine has the same pitch as the saw, not an octave below; it strengthens the fundamental.
    double raw = saw.saw(hz) + 0.6 * sub.sine(hz);
    v[i] = static_cast<float>(env.level(t, hold) * filter.run(raw, cutoff, 1.6).low);
  }
  return v;
}

Samples kickVoice() {
  Samples v(lengthOf(0.38));
  Oscillator osc;
  for (std::size_t i = 0; i < v.size(); ++i) {
    double t = double(i) / kSampleRate;
    double env = std::fmin(1.0, t / 0.0015) * std::exp(-t / 0.16);
    // The pitch drops from 168 Hz towards 48 Hz, and is about 92 Hz after 30 ms.
    v[i] = static_cast<float>(env * osc.sine(48.0 + 120.0 * std::exp(-t / 0.03)));
  }
  // At 0.38 s the decay is still at about 9 % of its start, so without the fade the hit would end
  // in a click.
  fadeOut(v, 0.03);
  return v;
}

// The seed picks the noise, so hits with different seeds do not sound like one repeated sample.
Samples snareVoice(std::uint64_t seed) {
  Samples v(lengthOf(0.28));
  Noise noise(seed);
  Oscillator body;
  OnePole hp;
  for (std::size_t i = 0; i < v.size(); ++i) {
    double t = double(i) / kSampleRate;
    double attack = std::fmin(1.0, t / 0.001);
    double tone = 0.55 * body.sine(185.0 + 40.0 * std::exp(-t / 0.01)) * std::exp(-t / 0.05);
    double rattle = hp.highpass(noise.white(), 1300.0) * std::exp(-t / 0.09);
    v[i] = static_cast<float>(attack * (tone + rattle));
  }
  fadeOut(v, 0.03);
  return v;
}

// `decay` is the time constant of the fall and `seconds` the length of the buffer; together they
// make a closed hat, an open hat or a crash.
Samples cymbalVoice(std::uint64_t seed, double decay, double seconds) {
  Samples v(lengthOf(seconds));
  Noise noise(seed);
  OnePole hp1, hp2;
  for (std::size_t i = 0; i < v.size(); ++i) {
    double t = double(i) / kSampleRate;
    double attack = std::fmin(1.0, t / 0.001);
    v[i] =
        static_cast<float>(attack * std::exp(-t / decay) * hp2.highpass(hp1.highpass(noise.white(), 6000.0), 6000.0));
  }
  // Scaled down for short hits: 0.0225 s for the 0.09 s closed hat, where 0.05 s would take more
  // than half of it.
  fadeOut(v, std::fmin(0.05, seconds / 4));
  return v;
}

// A delay line on a circular buffer: the echo of the last bar's notes comes
// back at the start, as it would in an endless performance.
void addEcho(Samples& out, const Samples& in, std::size_t delay, double gain) {
  // One repeat without feedback. `in` must be at least as long as `out` and a different buffer, or
  // samples already echoed would be read again.
  for (std::size_t i = 0; i < out.size(); ++i) out[(i + delay) % out.size()] += static_cast<float>(gain * in[i]);
}

}  // namespace

Stereo makeMusicLoop() {
  Samples lead(kLoopLength), padL(kLoopLength), padR(kLoopLength), stabs(kLoopLength), bass(kLoopLength),
      drumsL(kLoopLength), drumsR(kLoopLength);

  // The form: A A B A, eight bars each.
  std::vector<Chord> chords;
  std::vector<Bar> melody;
  std::vector<bool> sectionB;
  // Extends the three per-bar lists together so that one bar number indexes them all; `m` must
  // hold eight bars.
  auto addSection = [&](const std::array<Chord, 8>& c, std::vector<Bar> m, bool b) {
    chords.insert(chords.end(), c.begin(), c.end());
    melody.insert(melody.end(), m.begin(), m.end());
    sectionB.insert(sectionB.end(), 8, b);
  };
  addSection(kChordsA, melodyA(1), false);
  addSection(kChordsA, melodyA(2), false);
  addSection(kChordsB, melodyB(), true);
  addSection(kChordsA, melodyA(3), false);

  // These hits are rendered once and reused, unlike the snares, which are rendered anew for each
  // hit.
  const Samples kick = kickVoice();
  const Samples closedHat = cymbalVoice(0xC105Eu, 0.025, 0.09);
  const Samples openHat = cymbalVoice(0x09E7u, 0.18, 0.4);
  const Samples crash = cymbalVoice(0xC2A5u, 0.7, 1.8);
  // Semitones above the chord's root, one per eighth: 7 is a fifth, 12 an octave. Over C (36)
  // pattern A plays 36 36 48 36 36 36 43 48.
  const std::array<int, 8> bassA = {0, 0, 12, 0, 0, 0, 7, 12};
  const std::array<int, 8> bassB = {0, 0, 7, 0, 12, 0, 7, 0};

  for (int bar = 0; bar < kMusicBars; ++bar) {
    const std::size_t barStart = std::size_t(bar) * kSamplesPerBar;
    const ChordNotes cn = notesOf(chords[std::size_t(bar)]);
    const bool inB = sectionB[std::size_t(bar)];
    const int barInSection = bar % 8;

    // Lead melody.
    std::size_t at = barStart;
    for (const Note& n : melody[std::size_t(bar)]) {
      // An eighth counts as 0.25 s here, and 0.9 leaves a small gap: a quarter is held 0.45 s.
      // This figure does not follow kSamplesPerEighth, so a change of tempo must alter both.
      if (n.pitch != kRest) addWrapped(lead, at, leadVoice(n.pitch, n.eighths * 0.25 * 0.9), 1.0);
      // Rests advance the position too, which keeps the following notes in time.
      at += std::size_t(n.eighths) * kSamplesPerEighth;
    }

    // Pad: the bar's chord, held.
    for (int p : cn.voicing) {
      // Left and right get separately rendered voices; the mix lets a little of each into the
      // other side.
      addWrapped(padL, barStart, padVoice(p, 1.9, false), 1.0);
      addWrapped(padR, barStart, padVoice(p, 1.9, true), 1.0);
    }

    // Chord stabs on the off-beats, an octave up.
    for (int e = 1; e < 8; e += 2)
      for (int p : cn.voicing) addWrapped(stabs, barStart + std::size_t(e) * kSamplesPerEighth, stabVoice(p + 12), 1.0);

    // Bass in eighths.
    const auto& pattern = inB ? bassB : bassA;
    // Struck afresh on each eighth, repeated pitches included.
    for (int e = 0; e < 8; ++e)
      addWrapped(bass, barStart + std::size_t(e) * kSamplesPerEighth,
                 bassVoice(cn.bassRoot + pattern[std::size_t(e)], 0.2), 1.0);

    // Drums, placed on sixteenths.
    auto hit = [&](int sixteenth, const Samples& s, double gl, double gr) {
      std::size_t pos = barStart + std::size_t(sixteenth) * kSamplesPerSixteenth;
      addWrapped(drumsL, pos, s, gl);
      addWrapped(drumsR, pos, s, gr);
    };
    // Derived from the bar, so a rerun gives the same drums while the two main snares of a bar
    // differ.
    const std::uint64_t seed = 0x5EED00u + std::uint64_t(bar) * 16u;
    // Sixteenths 0 and 8 are beats one and three; section A adds a kick at 6, just before the
    // third beat. The snares at 4 and 12 fall on beats two and four.
    for (int k : inB ? std::vector<int>{0, 8} : std::vector<int>{0, 6, 8}) hit(k, kick, 0.9, 0.9);
    hit(4, snareVoice(seed + 1), 0.42, 0.38);
    hit(12, snareVoice(seed + 2), 0.42, 0.38);
    if (barInSection == 7)  // a fill into the next section
      for (int s = 13; s < 16; ++s) hit(s, snareVoice(seed + 3 + std::uint64_t(s)), 0.25, 0.3);
    for (int e = 0; e < 8; ++e) {
      // Only the last eighth of a section's fourth bar opens the hat.
      bool open = e == 7 && (barInSection == 3);
      const Samples& hat = open ? openHat : closedHat;
      // Hats on the beat are louder than those between; the factors below place them left, for
      // example 0.176 against 0.128 on beat one.
      double g = (e % 2 == 0 ? 0.16 : 0.11);
      hit(e * 2, hat, g * 1.1, g * 0.8);
    }
    if (barInSection == 0) hit(0, crash, 0.12, 0.15);
  }

  // Mix: lead centre with its echo thrown left and right, pad wide, stabs a
  // little right, bass and kick centred.
  Stereo mix(kLoopLength);
  const std::size_t echo = std::size_t(3) * kSamplesPerEighth;  // a dotted quarter
  Samples echoL(kLoopLength), echoR(kLoopLength);
  addEcho(echoL, lead, echo, 0.32);
  // Six eighths after the note and weaker than the left echo at three, so repeats cross from left
  // to right as they fade.
  addEcho(echoR, lead, 2 * echo, 0.2);
  for (std::size_t i = 0; i < kLoopLength; ++i) {
    // The drums take no weight here because hit() has already applied their gains for each side.
    double l = 0.23 * lead[i] + echoL[i] * 0.23 + 0.05 * padL[i] + 0.02 * padR[i] + 0.05 * stabs[i] + 0.3 * bass[i] +
               drumsL[i];
    double r = 0.23 * lead[i] + echoR[i] * 0.23 + 0.02 * padL[i] + 0.05 * padR[i] + 0.07 * stabs[i] + 0.3 * bass[i] +
               drumsR[i];
    mix.left[i] = static_cast<float>(l);
    mix.right[i] = static_cast<float>(r);
  }
  // Must follow the sum: the weights above set only the balance between parts, and the final peak
  // is set here.
  normalise(mix, kMusicPeak);
  return mix;
}

}  // namespace dedaru::soundgen
