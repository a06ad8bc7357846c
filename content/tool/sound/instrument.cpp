/*
 * Synthesizes single notes and mixes them into a caller's buffer. RenderNote works out how many
 * frames the note lasts, grows the buffer to hold them, then hands over to one voice function. The
 * voices add to the buffer without checking its size, so the growing has to come first, and
 * overlapping notes simply sum. Struck voices are built mostly from decaying partials or filtered
 * noise, held ones from harmonics under an envelope that depends on the note-off frame. Every
 * voice also passes through EdgeGain, which shapes the first and last moments of the note.
 */
#include "content/tool/sound/instrument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/tool/sound/filters.h"

namespace tulvi::content {
namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
constexpr double MIN_ATTACK = 0.0015;  // seconds: no note starts with a click
constexpr double END_FADE = 0.006;     // seconds: every note ends at exactly zero

// One sine component of a struck sound; ratio multiplies the note's frequency and need not be a
// whole number.
struct Partial {
  double ratio;
  double amp;
  double tau;  // seconds of exponential decay (1/e)
};

// Timing shared by the helpers of one note. Frame numbers count from the note's own start, not
// from the start of the output buffer.
struct NoteFrame {
  size_t total;  // frames written
  size_t offAt;  // frame of the note-off
  double rate;
};

// Length and tail are truncated to frames separately. With 0.5 s, a tail of 0.25 s and 48000 Hz,
// the note-off is at frame 24000 and the total is 36000. A negative length counts as zero.
NoteFrame Frames(double seconds, double tail, int sampleRate) {
  auto off = static_cast<size_t>(std::max(0.0, seconds) * sampleRate);
  auto total = off + static_cast<size_t>(tail * sampleRate);
  return {total, off, static_cast<double>(sampleRate)};
}

// Linear attack, then unity; a raised-cosine fade over the last END_FADE seconds of the buffer.
double EdgeGain(size_t i, const NoteFrame& f, double attack) {
  double t = i / f.rate;
  double g = t < attack ? t / attack : 1.0;
  // Needs i below total, because the subtraction is unsigned. The time left would reach zero one
  // frame past the end, which is where the fade aims.
  double left = (f.total - i) / f.rate;
  if (left < END_FADE) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / END_FADE);
  return g;
}

// Sustained envelope: attack, decay to sustain, hold until note-off, exponential-ish release.
double Adsr(size_t i, const NoteFrame& f, double a, double d, double s, double r) {
  double t = i / f.rate;
  // The level at note-off is taken from the same curve, so a note released during its attack fades
  // from where it had got to. With an attack of 0.35 s and a note-off at 0.175 s, the release
  // starts from 0.5, not from the sustain level. A length of zero gives level 0 and so silence.
  double off = f.offAt / f.rate;
  auto level = [&](double x) {
    if (x < a) return x / a;
    if (x < a + d) return 1.0 - (1.0 - s) * (x - a) / d;
    return s;
  };
  if (t < off) return level(t);
  // x runs from 0 at note-off to 1 after r seconds, where the linear factor brings the level to
  // zero. Halfway through, the level is 0.5 * exp(-1), about 0.18 of its start. The instrument's
  // tail has to be at least r, or the end fade cuts the release short.
  double x = (t - off) / r;
  return level(off) * std::max(0.0, 1.0 - x) * std::exp(-2.0 * x);
}

// Only ever grows, so rendering a short note into a long mix keeps what is already there.
void EnsureSize(std::vector<float>& out, size_t size) {
  if (out.size() < size) out.resize(size, 0.0f);
}

// Struck bars and bells: a sum of exponentially decaying partials.
void RenderPartials(const Partial* partials, size_t count, double freq, float vel, double tauScale,
                    const NoteFrame& f, std::vector<float>& out, size_t start, double attack) {
  // Partials above 0.45 of the sample rate are left out, since beyond half the rate they would
  // fold back as false lower tones.
  double nyquist = f.rate * 0.45;
  // Softer notes lose upper partials faster than the fundamental. At velocity 0.5 the fundamental
  // is scaled by 0.5, the others by 0.5 * 0.775, about 0.39.
  double bright = 0.55 + 0.45 * vel;
  for (size_t p = 0; p < count; ++p) {
    double pf = freq * partials[p].ratio;
    if (pf >= nyquist) continue;
    double amp = partials[p].amp * (p == 0 ? 1.0 : bright) * vel;
    // The per-frame factor that makes env fall to 1/e after tau * tauScale seconds. Multiplying it
    // in each frame spares an exp call per sample.
    double decay = std::exp(-1.0 / (partials[p].tau * tauScale * f.rate));
    double env = amp, step = TAU * pf / f.rate;
    for (size_t i = 0; i < f.total; ++i) {
      out[start + i] += static_cast<float>(env * std::sin(step * i) * EdgeGain(i, f, attack));
      env *= decay;
    }
  }
}

// Makes low notes ring longer than high ones: 1.0 at 440 Hz, about 1.32 at 220 Hz and 0.76 at 880
// Hz. The limits take over below roughly 45 Hz and above roughly 6 kHz. The frequency must be
// positive.
double PitchDecayScale(double freq) {
  return std::clamp(std::pow(440.0 / freq, 0.4), 0.35, 2.5);
}

void Marimba(double freq, float vel, const NoteFrame& f, std::vector<float>& out, size_t start) {
  static const Partial P[] = {{1.0, 1.0, 0.42}, {3.93, 0.22, 0.09}, {9.2, 0.05, 0.03}};
  RenderPartials(P, std::size(P), freq, vel, PitchDecayScale(freq), f, out, start, 0.002);
}

void MusicBox(double freq, float vel, const NoteFrame& f, std::vector<float>& out, size_t start) {
  static const Partial P[] = {{1.0, 1.0, 0.9}, {2.0, 0.25, 0.35}, {3.0, 0.08, 0.2}, {5.43, 0.05, 0.08}};
  RenderPartials(P, std::size(P), freq, vel, PitchDecayScale(freq), f, out, start, 0.0015);
}

void Bell(double freq, float vel, const NoteFrame& f, std::vector<float>& out, size_t start) {
  static const Partial P[] = {{1.0, 1.0, 1.3}, {2.76, 0.45, 0.5}, {5.40, 0.22, 0.25}, {8.93, 0.1, 0.12}};
  RenderPartials(P, std::size(P), freq, vel, PitchDecayScale(freq), f, out, start, 0.0015);
}

void Triangle(double freq, float vel, const NoteFrame& f, std::vector<float>& out, size_t start) {
  static const Partial P[] = {{1.0, 1.0, 0.7}, {2.41, 0.3, 0.4}, {3.9, 0.15, 0.3}};
  RenderPartials(P, std::size(P), freq, vel, 1.0, f, out, start, 0.0015);
}

void Kalimba(double freq, float vel, const NoteFrame& f, std::vector<float>& out, size_t start) {
  static const Partial P[] = {{1.0, 1.0, 0.8}, {5.4, 0.1, 0.05}, {8.1, 0.04, 0.03}};
  RenderPartials(P, std::size(P), freq, vel, PitchDecayScale(freq), f, out, start, 0.002);
  // the metallic "ping" of the tine: a quickly fading FM burst
  double step = TAU * freq / f.rate;
  for (size_t i = 0; i < f.total; ++i) {
    double t = i / f.rate;
    // The modulation depth starts at 1.6 and drops below the cutoff after about 0.17 s, so the
    // loop covers only a small part of the 1.6 s tail.
    double index = 1.6 * std::exp(-t / 0.018);
    if (index < 1e-4) break;
    // Subtracting the plain sine leaves only what the modulation adds, because RenderPartials has
    // already written the fundamental. The difference shrinks to nothing along with index, so
    // leaving the loop early makes no audible step.
    double s = std::sin(step * i + index * std::sin(3.0 * step * i)) - std::sin(step * i);
    out[start + i] += static_cast<float>(0.35 * vel * s * std::exp(-t / 0.05) * EdgeGain(i, f, 0.002));
  }
}

// Sustained additive voices: harmonics with amplitudes, a vibrato or tremolo, an ADSR.
void Sustained(const std::array<double, 6>& harmonics, double freq, float vel, const NoteFrame& f,
               std::vector<float>& out, size_t start, double a, double d, double s, double r, double vibRate,
               double vibDepth, double tremDepth) {
  double nyquist = f.rate * 0.45;
  double phase = 0;
  for (size_t i = 0; i < f.total; ++i) {
    double t = i / f.rate;
    // Vibrato is absent for the first 0.15 s and reaches full depth at 0.45 s, so short notes stay
    // steady.
    double vibOn = std::clamp((t - 0.15) / 0.3, 0.0, 1.0);
    double fi = freq * (1.0 + vibDepth * vibOn * std::sin(TAU * vibRate * t));
    // The phase is accumulated because the frequency changes from frame to frame; computing it as
    // frequency times time would make the pitch swing grow with the note's length.
    phase += TAU * fi / f.rate;
    double v = 0;
    for (size_t h = 0; h < harmonics.size(); ++h) {
      // The test uses the unmodulated frequency. The gap between 0.45 and half the sample rate
      // leaves room for the small vibrato depths used here.
      if (harmonics[h] == 0 || freq * (h + 1) >= nyquist) continue;
      v += harmonics[h] * std::sin(phase * (h + 1));
    }
    // Swings between 1 - tremDepth and 1 at a fixed 5.5 Hz, independent of vibRate. A depth of
    // 0.12 gives 0.88 to 1.
    double trem = 1.0 - tremDepth * (0.5 + 0.5 * std::sin(TAU * 5.5 * t));
    out[start + i] +=
        static_cast<float>(vel * v * trem * Adsr(i, f, a, d, s, r) * EdgeGain(i, f, MIN_ATTACK));
  }
}

void Flute(double freq, float vel, const NoteFrame& f, SynthRandom& rnd, std::vector<float>& out,
           size_t start) {
  Sustained({1.0, 0.2, 0.08, 0.03, 0, 0}, freq, vel, f, out, start, 0.05, 0.2, 0.8, 0.12, 5.0, 0.006, 0);
  Biquad breath;
  // The breath noise is centred an octave above the note, so it follows the pitch.
  breath.Set(EFilter::BandPass, freq * 2.0, 2.5, f.rate);
  for (size_t i = 0; i < f.total; ++i) {
    double t = i / f.rate;
    double chiff = t < 0.05 ? 1.0 - t / 0.05 : 0.0;
    // Uses the same envelope numbers as the tone above, so that breath and tone swell and release
    // together. The chiff is an extra puff that is gone after 50 ms.
    double env = Adsr(i, f, 0.05, 0.2, 0.8, 0.12) * 0.05 + chiff * 0.12;
    out[start + i] +=
        static_cast<float>(vel * env * breath.Process(rnd.Signed()) * EdgeGain(i, f, MIN_ATTACK));
  }
}

void Pluck(double freq, float vel, const NoteFrame& f, SynthRandom& rnd, std::vector<float>& out,
           size_t start) {
  // Karplus-Strong: a noise burst circulating through a delay line with an averaging filter.
  constexpr size_t RING = 4096;
  std::vector<float> ring(RING, 0.0f);
  // The two-point average in the loop adds about half a sample of delay, hence the 0.5. For 440 Hz
  // at 48000 Hz the delay is 109.09 - 0.5 = 108.59 frames. The lower limit means both interpolated
  // samples are already written, the upper one that the oldest sample read has not been
  // overwritten in the ring.
  double delay = std::clamp(f.rate / freq - 0.5, 2.0, RING - 4.0);
  // Applied once per trip round the loop, and there are freq trips per second. At 440 Hz that is
  // 396 trips in 0.9 s, so each keeps about 0.998. PitchDecayScale stretches or shortens this for
  // other pitches.
  double loss = std::pow(0.5, 1.0 / (freq * 0.9 * PitchDecayScale(freq)));  // half amplitude per ~0.9 s
  OnePole soften;
  // Harder plucks start from a brighter burst: 1500 Hz at velocity 0, 6000 Hz at velocity 1.
  soften.SetCutoff(1500.0 + 4500.0 * vel, f.rate);
  // One more than the truncated delay, so pos below is never negative on the first trip. With a
  // delay of 108.59 the loop takes over at frame 109, where pos is 0.41.
  auto burst = static_cast<size_t>(delay) + 1;
  OnePole body;
  body.SetCutoff(5000.0, f.rate);
  for (size_t i = 0; i < f.total; ++i) {
    double y;
    if (i < burst) {
      y = soften.Process(rnd.Signed());
    } else {
      double pos = static_cast<double>(i) - delay;
      auto i0 = static_cast<size_t>(pos);
      double frac = pos - i0;
      double a = ring[i0 % RING] * (1 - frac) + ring[(i0 + 1) % RING] * frac;
      // RING is added before subtracting 1 so that i0 = 0 wraps to the last slot instead of
      // underflowing.
      double b = ring[(i0 + RING - 1) % RING];
      y = loss * 0.5 * (a + b);
    }
    // The ring stores the value before body and release are applied. Feeding those back would
    // darken and damp the string again on every trip.
    ring[i % RING] = static_cast<float>(y);
    double release = i >= f.offAt ? std::exp(-double(i - f.offAt) / (0.25 * f.rate)) : 1.0;
    out[start + i] += static_cast<float>(0.8 * vel * body.Process(static_cast<float>(y)) * release *
                                         EdgeGain(i, f, MIN_ATTACK));
  }
}

void Pad(double freq, float vel, const NoteFrame& f, SynthRandom& rnd, std::vector<float>& out,
         size_t start) {
  std::vector<float> voice(f.total, 0.0f);
  // Three slightly mistuned copies beat slowly against each other; at 440 Hz the outer two are
  // about 1.8 Hz below and 1.5 Hz above.
  const double detune[] = {-0.004, 0.0, 0.0035};
  double nyquist = f.rate * 0.45;
  for (double dt : detune) {
    double fd = freq * (1.0 + dt);
    for (int h = 1; h <= 8; ++h) {
      if (fd * h >= nyquist) break;
      // The division by 3 shares the level among the three copies.
      double amp = 1.0 / std::pow(h, 1.7) / 3.0;
      // A random starting phase for each partial keeps their peaks from lining up at the start of
      // the note.
      double phase0 = rnd.Unit() * TAU, step = TAU * fd * h / f.rate;
      for (size_t i = 0; i < f.total; ++i) voice[i] += static_cast<float>(amp * std::sin(phase0 + step * i));
    }
  }
  // The low-pass has to run over the finished sum in time order, which is why the partials are
  // gathered in voice first.
  OnePole lp;
  lp.SetCutoff(2200.0, f.rate);
  for (size_t i = 0; i < f.total; ++i) {
    double env = Adsr(i, f, 0.35, 0.3, 0.85, 0.6);
    out[start + i] += static_cast<float>(vel * lp.Process(voice[i]) * env * EdgeGain(i, f, MIN_ATTACK));
  }
}

void Bass(double freq, float vel, const NoteFrame& f, std::vector<float>& out, size_t start) {
  double step = TAU * freq / f.rate;
  for (size_t i = 0; i < f.total; ++i) {
    double t = i / f.rate;
    // Extra overtones at the start that die away: the second harmonic goes from 0.42 to 0.12, the
    // third from 0.09 to nothing.
    double bright = 0.3 * std::exp(-t / 0.15);
    double v =
        std::sin(step * i) + (0.12 + bright) * std::sin(2 * step * i) + 0.3 * bright * std::sin(3 * step * i);
    double env = Adsr(i, f, 0.006, 0.25, 0.6, 0.08);
    out[start + i] += static_cast<float>(vel * v * env * EdgeGain(i, f, MIN_ATTACK));
  }
}

void Kick(float vel, const NoteFrame& f, std::vector<float>& out, size_t start) {
  double phase = 0;
  for (size_t i = 0; i < f.total; ++i) {
    double t = i / f.rate;
    // The pitch falls from 133 Hz towards 48 Hz and has reached about 79 Hz after 30 ms. Phase is
    // summed for the same reason as in Sustained.
    double fi = 48.0 + 85.0 * std::exp(-t / 0.03);
    phase += TAU * fi / f.rate;
    out[start + i] += static_cast<float>(vel * std::sin(phase) * std::exp(-t / 0.16) * EdgeGain(i, f, 0.002));
  }
}

void NoiseHit(float vel, const NoteFrame& f, SynthRandom& rnd, std::vector<float>& out, size_t start,
              EFilter type, double cutoff, double q, double attack, double tau, int bursts) {
  Biquad filter;
  filter.Set(type, cutoff, q, f.rate);
  for (size_t i = 0; i < f.total; ++i) {
    double t = i / f.rate;
    double env = 0;
    for (int b = 0; b < bursts; ++b) {
      // Bursts start 9 ms apart, so three of them begin at 0, 9 and 18 ms.
      double tb = t - b * 0.009;
      if (tb < 0) continue;
      double a = std::min(1.0, tb / attack);
      // Earlier bursts die within a few milliseconds and only the last rings for tau. Taking the
      // maximum instead of the sum keeps the envelope at or below 1 where they overlap.
      env = std::max(env, a * std::exp(-tb / (b + 1 == bursts ? tau : 0.006)));
    }
    out[start + i] +=
        static_cast<float>(vel * filter.Process(rnd.Signed()) * env * EdgeGain(i, f, MIN_ATTACK));
  }
}

void Wood(double freq, float vel, const NoteFrame& f, SynthRandom& rnd, std::vector<float>& out,
          size_t start) {
  static const Partial P[] = {{1.0, 1.0, 0.045}, {1.71, 0.45, 0.025}};
  RenderPartials(P, std::size(P), freq, vel, 1.0, f, out, start, 0.001);
  // A 4 ms noise click on top of the partials, never longer than the note. It is shorter than
  // END_FADE, so EdgeGain is already fading it from its first frame. NoiseHit does not read offAt,
  // so 0 will do.
  NoteFrame click{std::min<size_t>(f.total, static_cast<size_t>(0.004 * f.rate)), 0, f.rate};
  NoiseHit(vel * 0.3f, click, rnd, out, start, EFilter::HighPass, 3000, 0.7, 0.0005, 0.002, 1);
}

}  // namespace

// The match is exact, including case; an unknown name gives nullopt.
std::optional<EInstrument> InstrumentByName(std::string_view name) {
  static const std::pair<std::string_view, EInstrument> NAMES[] = {
      {"marimba", EInstrument::Marimba},   {"musicbox", EInstrument::MusicBox},
      {"bell", EInstrument::Bell},         {"flute", EInstrument::Flute},
      {"whistle", EInstrument::Whistle},   {"pluck", EInstrument::Pluck},
      {"kalimba", EInstrument::Kalimba},   {"pad", EInstrument::Pad},
      {"bass", EInstrument::Bass},         {"organ", EInstrument::Organ},
      {"kick", EInstrument::Kick},         {"shaker", EInstrument::Shaker},
      {"wood", EInstrument::Wood},         {"clap", EInstrument::Clap},
      {"triangle", EInstrument::Triangle},
  };
  for (const auto& [n, i] : NAMES)
    if (n == name) return i;
  return std::nullopt;
}

// For struck instruments this is the whole length of the note, since RenderNote gives them a
// written length of zero. For held ones it has to cover the release time passed to Adsr.
double InstrumentTail(EInstrument instrument) {
  switch (instrument) {
    case EInstrument::Marimba:
      return 0.9;
    case EInstrument::MusicBox:
      return 2.0;
    case EInstrument::Bell:
      return 2.8;
    case EInstrument::Triangle:
      return 1.6;
    case EInstrument::Kalimba:
      return 1.6;
    case EInstrument::Pluck:
      return 1.2;
    case EInstrument::Pad:
      return 1.0;
    case EInstrument::Flute:
    case EInstrument::Whistle:
      return 0.3;
    case EInstrument::Organ:
    case EInstrument::Bass:
      return 0.25;
    case EInstrument::Kick:
      return 0.45;
    case EInstrument::Shaker:
      return 0.15;
    case EInstrument::Wood:
      return 0.2;
    case EInstrument::Clap:
      return 0.35;
  }
  // Each listed instrument returns from the switch; this serves only a value outside the
  // enumeration.
  return 0.5;
}

void RenderNote(EInstrument instrument, double freqHz, double seconds, float velocity, int sampleRate,
                SynthRandom& random, std::vector<float>& out, size_t start) {
  bool struck = instrument == EInstrument::Marimba || instrument == EInstrument::MusicBox ||
                instrument == EInstrument::Bell || instrument == EInstrument::Triangle ||
                instrument == EInstrument::Kalimba || instrument == EInstrument::Kick ||
                instrument == EInstrument::Shaker || instrument == EInstrument::Wood ||
                instrument == EInstrument::Clap;
  // Struck sounds ring for their natural decay whatever their written length.
  NoteFrame f = Frames(struck ? 0.0 : seconds, InstrumentTail(instrument), sampleRate);
  // Must come before the switch, as the voices index up to start + f.total unchecked.
  EnsureSize(out, start + f.total);
  float v = std::clamp(velocity, 0.0f, 1.0f);
  switch (instrument) {
    case EInstrument::Marimba:
      Marimba(freqHz, v, f, out, start);
      break;
    case EInstrument::MusicBox:
      MusicBox(freqHz, v, f, out, start);
      break;
    case EInstrument::Bell:
      Bell(freqHz, v, f, out, start);
      break;
    case EInstrument::Triangle:
      Triangle(freqHz, v, f, out, start);
      break;
    case EInstrument::Kalimba:
      Kalimba(freqHz, v, f, out, start);
      break;
    case EInstrument::Flute:
      Flute(freqHz, v, f, random, out, start);
      break;
    case EInstrument::Whistle:
      Sustained({1.0, 0, 0.04, 0, 0, 0}, freqHz, v, f, out, start, 0.03, 0.1, 0.9, 0.08, 6.0, 0.01, 0);
      break;
    case EInstrument::Organ:
      Sustained({1.0, 0.35, 0.25, 0.1, 0, 0.06}, freqHz, v * 0.7f, f, out, start, 0.012, 0.1, 0.85, 0.06, 5.5,
                0.0, 0.12);
      break;
    case EInstrument::Pluck:
      Pluck(freqHz, v, f, random, out, start);
      break;
    case EInstrument::Pad:
      Pad(freqHz, v, f, random, out, start);
      break;
    case EInstrument::Bass:
      Bass(freqHz, v, f, out, start);
      break;
    case EInstrument::Kick:
      Kick(v, f, out, start);
      break;
    case EInstrument::Shaker:
      NoiseHit(v, f, random, out, start, EFilter::HighPass, 6500, 0.7, 0.008, 0.03, 1);
      break;
    case EInstrument::Wood:
      Wood(freqHz, v, f, random, out, start);
      break;
    case EInstrument::Clap:
      NoiseHit(v, f, random, out, start, EFilter::BandPass, 1400, 0.9, 0.001, 0.07, 3);
      break;
  }
}

// Fractional numbers work too. Twelve steps double the frequency: 81 gives 880 Hz.
double MidiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace tulvi::content
