#include "effects.h"

namespace dedaru::soundgen {
namespace {

constexpr double kEffectPeak = 0.85;

std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(seconds * kSampleRate); }

// Every effect ends the same way: trimmed level and a short fade to silence.
Samples finish(Samples s, double fade) {
  normalise(s, kEffectPeak);
  fadeOut(s, fade);
  return s;
}

}  // namespace

// A crack of bright noise, then a roaring low-passed noise body that darkens
// as it dies, over a short low thump.
Samples makeShotRoar() {
  Samples s(samplesFor(0.75));
  Noise noise(0x51A7u);
  StateVariable body;
  OnePole crackTone;
  Oscillator thump;
  double flicker = 1.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kSampleRate;
    double n = noise.white();
    double attack = std::fmin(1.0, t / 0.002);
    double crack = crackTone.highpass(n, 1500.0) * std::exp(-t / 0.012);
    if (i % 220 == 0) flicker = 0.7 + 0.3 * noise.unit();  // the flame's ragged flutter
    double cutoff = 600.0 + 3800.0 * std::exp(-t / 0.08);
    double roar = body.run(n, cutoff, 0.9).low * std::exp(-t / 0.16) * flicker;
    double low = thump.sine(45.0 + 60.0 * std::exp(-t / 0.03)) * std::exp(-t / 0.09);
    s[i] = static_cast<float>(attack * (0.6 * crack + 1.4 * roar + 0.8 * low));
  }
  return finish(std::move(s), 0.04);
}

// A metallic ping sliding down in pitch after a sharp click.
Samples makeRicochet() {
  Samples s(samplesFor(0.55));
  Noise noise(0x21C1u);
  OnePole clickFilter;
  Oscillator ping, partial, wobble;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kSampleRate;
    double attack = std::fmin(1.0, t / 0.001);
    double click = clickFilter.highpass(noise.white(), 3000.0) * std::exp(-t / 0.006);
    double hz = 1700.0 + 1300.0 * std::exp(-t / 0.12);
    double vibrato = 1.0 + 0.012 * wobble.sine(38.0);
    double tone = ping.sine(hz * vibrato) + 0.35 * partial.sine(hz * 2.76 * vibrato) * std::exp(-t / 0.05);
    s[i] = static_cast<float>(attack * (0.7 * click + tone * std::exp(-t / 0.14)));
  }
  return finish(std::move(s), 0.05);
}

// A noise burst over a deep falling boom, then rumble and crackle that decay.
Samples makeExplosion() {
  Samples s(samplesFor(1.6));
  Noise noise(0xB00Au);
  StateVariable burstFilter, rumbleFilter;
  OnePole popFilter;
  Oscillator boom, sub;
  double crackle = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kSampleRate;
    double n = noise.white();
    double attack = std::fmin(1.0, t / 0.003);
    double burst = burstFilter.run(n, 300.0 + 5000.0 * std::exp(-t / 0.05), 0.8).low * std::exp(-t / 0.09);
    double rumble = rumbleFilter.run(n, 160.0 + 300.0 * std::exp(-t / 0.3), 1.2).low * std::exp(-t / 0.45);
    double boomHz = 32.0 + 70.0 * std::exp(-t / 0.08);
    double low = (boom.sine(boomHz) + 0.4 * sub.sine(boomHz * 0.5)) * std::exp(-t / 0.35);
    if (noise.unit() < 0.0015 * std::exp(-t / 0.5)) crackle = 0.6 * noise.white();  // debris pops
    crackle *= 0.985;
    double pop = popFilter.lowpass(crackle, 2500.0);  // rounded, so a pop is a thud, not a digital click
    s[i] = static_cast<float>(attack * (1.0 * burst + 2.2 * rumble + 1.1 * low + 2.0 * pop));
  }
  return finish(std::move(s), 0.15);
}

// An electric zap: a buzzing square diving in pitch, with a hiss on top.
Samples makeZap() {
  Samples s(samplesFor(0.32));
  Noise noise(0x2A9u);
  Oscillator buzz, wobble;
  OnePole hiss, tone;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kSampleRate;
    double attack = std::fmin(1.0, t / 0.002);
    double hz = 180.0 + 1700.0 * std::exp(-t / 0.05);
    hz *= 1.0 + 0.25 * wobble.sine(70.0);  // the fizz of an arc
    double square = tone.lowpass(buzz.pulse(hz, 0.5), 5000.0);
    double h = hiss.highpass(noise.white(), 4000.0) * std::exp(-t / 0.03);
    s[i] = static_cast<float>(attack * std::exp(-t / 0.09) * (0.8 * square + 0.5 * h));
  }
  return finish(std::move(s), 0.03);
}

// A ray: a humming chord with tremolo under a whoosh of band-passed noise
// that sweeps up and back down.
Samples makeRayHum() {
  Samples s(samplesFor(1.0));
  Noise noise(0x4A7u);
  Oscillator hum1, hum2, hum3, tremolo;
  StateVariable whoosh;
  OnePole humFilter;
  const double total = double(s.size()) / kSampleRate;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kSampleRate;
    double env = std::fmin(1.0, t / 0.05) * std::fmin(1.0, (total - t) / 0.25);
    double trem = 0.75 + 0.25 * tremolo.sine(11.0);
    double hum = humFilter.lowpass(hum1.saw(110.0) + 0.6 * hum2.saw(165.4) + 0.4 * hum3.saw(221.0), 1400.0);
    double sweep = std::sin(kPi * t / total);
    double w = whoosh.run(noise.white(), 400.0 + 3200.0 * sweep, 4.0).band;
    s[i] = static_cast<float>(env * (0.55 * hum * trem + 0.9 * w * sweep));
  }
  return finish(std::move(s), 0.05);
}

}  // namespace dedaru::soundgen
