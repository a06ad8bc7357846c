/*
 * Renders a sound effect from a JSON list of layers into one channel of samples. RenderEffect
 * passes the same mix buffer to each layer in turn; a layer lengthens it where needed and adds its
 * own signal, shaped in most kinds by an Envelope. Reverb follows on the finished mix, then a
 * shortening fade for one-shots or a crossfade for loops. Layers that use chance draw from one
 * shared generator, so their order and the number of draws they make affect the layers after them.
 */
#include "content/tool/sound/effect_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/tool/sound/filters.h"
#include "content/tool/sound/instrument.h"
#include "content/tool/sound/mastering.h"
#include "content/tool/sound/note_names.h"
#include "content/tool/sound/random.h"
#include "content/tool/sound/reverb.h"

namespace tulvi::content {
namespace {

using nlohmann::json;
constexpr double TAU = 2.0 * std::numbers::pi;

// Carries the message for a wrong description up to RenderEffect, the only place that catches it.
struct BadSpec {
  std::string message;
};

// A number or a [from, to] pair.
std::pair<double, double> Span(const json& layer, const char* key, double fallback) {
  // A missing key or a single number gives a span with equal ends, which Sweep turns into a
  // constant, so callers need no separate case for values that do not move.
  if (!layer.contains(key)) return {fallback, fallback};
  const json& v = layer.at(key);
  if (v.is_number()) return {v.get<double>(), v.get<double>()};
  if (v.is_array() && v.size() == 2) return {v.at(0).get<double>(), v.at(1).get<double>()};
  throw BadSpec{std::string("\"") + key + "\" must be a number or a pair"};
}

// Goes from first to second as x runs from 0 to 1. The exponential form covers equal ratios in
// equal times, which suits pitch: from 400 to 1600 the midpoint is 400 × 4^0.5 = 800, against 1000
// for the linear form. It needs both ends above zero; otherwise the linear form is used.
double Sweep(std::pair<double, double> span, double x, bool exponential) {
  if (exponential && span.first > 0 && span.second > 0)
    return span.first * std::pow(span.second / span.first, x);
  return span.first + (span.second - span.first) * x;
}

// Loudness of a layer over its own time, in seconds from the layer's start. The release lies
// inside dur, not after it, so a layer never sounds longer than dur. A decay of 0 means the level
// holds.
struct Envelope {
  double gain, attack, decay, release, dur;

  explicit Envelope(const json& layer, double defaultDur)
      : gain(layer.value("gain", 1.0)),
        attack(std::max(0.001, layer.value("attack", 0.002))),
        decay(layer.value("decay", 0.0)),
        release(std::max(0.002, layer.value("release", 0.01))),
        dur(layer.value("dur", defaultDur)) {
    // Callers divide by dur to get their sweep position, so zero cannot be let through.
    if (dur <= 0) throw BadSpec{"a layer needs a positive \"dur\""};
  }

  double At(double t) const {
    if (t < 0 || t >= dur) return 0;
    double g = gain * std::min(1.0, t / attack);
    // decay is a time constant: that many seconds after the attack the level is down to about 37
    // percent.
    if (decay > 0 && t > attack) g *= std::exp(-(t - attack) / decay);
    double left = dur - t;
    // Half a cosine from 1 down to 0. With half of the release left the factor is 0.5 - 0.5 ×
    // cos(π/2) = 0.5.
    if (left < release) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / release);
    return g;
  }
};

// One sample of a waveform at a phase in radians. Every shape but the sine is a sum of harmonics,
// cut off below half the sample rate so that high notes do not alias: at 48000 Hz and a 4000 Hz
// tone, 21600 / 4000 leaves 5 of the possible 12.
double Wave(const std::string& wave, double phase, double freq, double rate) {
  if (wave == "sine") return std::sin(phase);
  // band-limited additive forms, gentle enough for children's ears
  int maxH = std::max(1, std::min(12, static_cast<int>(rate * 0.45 / std::max(freq, 1.0))));
  double v = 0;
  for (int h = 1; h <= maxH; ++h) {
    if (wave == "triangle") {
      // Odd harmonics with alternating signs: h / 2 is 0, 1, 2 for h = 1, 3, 5, giving plus,
      // minus, plus.
      if (h % 2 == 1) v += ((h / 2) % 2 ? -1.0 : 1.0) * std::sin(phase * h) / (h * h);
    } else if (wave == "square") {
      if (h % 2 == 1) v += std::sin(phase * h) / h;
    } else if (wave == "saw") {
      v += std::sin(phase * h) / h;
    } else {
      throw BadSpec{"unknown wave \"" + wave + "\""};
    }
  }
  // The triangle series peaks near π²/8, so 0.81 brings it to about 1.
  return wave == "triangle" ? v * 0.81 : v * 0.6;
}

// A pitched oscillator with an optional sweep and vibrato. Any "sweep" value other than "exp"
// selects the linear form.
void Tone(const json& layer, double rate, double total, std::vector<float>& out) {
  Envelope env(layer, total);
  auto freq = Span(layer, "freq", 440.0);
  bool expo = layer.value("sweep", std::string("exp")) == "exp";
  std::string wave = layer.value("wave", std::string("sine"));
  double vibRate = 0, vibDepth = 0;
  if (layer.contains("vibrato")) {
    vibRate = layer.at("vibrato").value("rate", 6.0);
    vibDepth = layer.at("vibrato").value("depth", 0.3);  // semitones
  }
  auto start = static_cast<size_t>(layer.value("start", 0.0) * rate);
  auto n = static_cast<size_t>(env.dur * rate);
  // Layers may overlap and arrive in any order, so the buffer only ever grows. At 48000 Hz, a
  // start of 0.5 and a duration of 0.25 need 24000 + 12000 samples.
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = i / rate;
    double f = Sweep(freq, t / env.dur, expo) * std::pow(2.0, vibDepth * std::sin(TAU * vibRate * t) / 12.0);
    // The phase is summed sample by sample because the frequency changes; computing it as f × t
    // would bend the pitch wrongly during sweeps and vibrato.
    phase += TAU * f / rate;
    out[start + i] += static_cast<float>(env.At(t) * Wave(wave, phase, f, rate));
  }
}

// Frequency modulation: a second sine, running at ratio times the carrier frequency, pushes the
// carrier's phase back and forth by up to idx radians. Both phases follow the same sweep, so the
// timbre keeps its proportions as the pitch moves.
void Fm(const json& layer, double rate, double total, std::vector<float>& out) {
  Envelope env(layer, total);
  auto freq = Span(layer, "freq", 440.0);
  auto index = Span(layer, "index", 1.0);
  double ratio = layer.value("ratio", 2.0);
  auto start = static_cast<size_t>(layer.value("start", 0.0) * rate);
  auto n = static_cast<size_t>(env.dur * rate);
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  double pc = 0, pm = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = i / rate, x = t / env.dur;
    double f = Sweep(freq, x, true);
    pc += TAU * f / rate;
    pm += TAU * f * ratio / rate;
    // An index that ends at 0 takes the linear path and fades to a plain sine.
    double idx = Sweep(index, x, index.first > 0 && index.second > 0);
    out[start + i] += static_cast<float>(env.At(t) * std::sin(pc + idx * std::sin(pm)));
  }
}

// Keeps a reference to the caller's generator, which has to outlive it, and moves that generator
// on by one draw per sample. _b is filter memory, so samples must be taken in sequence.
class ColoredNoise {
 public:
  ColoredNoise(std::string color, SynthRandom& rnd) : _color(std::move(color)), _rnd(rnd) {
    if (_color != "white" && _color != "pink" && _color != "brown")
      throw BadSpec{"unknown noise \"" + _color + "\""};
  }
  double Next() {
    double w = _rnd.Signed();
    if (_color == "white") return w;
    if (_color == "brown") {
      // A running sum of white noise that leaks 2 percent per sample; without the leak it would
      // wander off without limit.
      _b[0] = 0.98 * _b[0] + 0.14 * w;
      return _b[0] * 1.6;
    }
    // Pink noise as a sum of smoothers with different memory lengths plus some raw white noise.
    // The slow ones supply the low end and the quick ones the middle.
    _b[0] = 0.99886 * _b[0] + w * 0.0555179;
    _b[1] = 0.99332 * _b[1] + w * 0.0750759;
    _b[2] = 0.96900 * _b[2] + w * 0.1538520;
    _b[3] = 0.86650 * _b[3] + w * 0.3104856;
    _b[4] = 0.55000 * _b[4] + w * 0.5329522;
    double p = _b[0] + _b[1] + _b[2] + _b[3] + _b[4] + w * 0.5362;
    return p * 0.2;
  }

 private:
  std::string _color;
  SynthRandom& _rnd;
  double _b[5] = {0, 0, 0, 0, 0};
};

EFilter FilterType(const std::string& name) {
  if (name == "lowpass") return EFilter::LowPass;
  if (name == "highpass") return EFilter::HighPass;
  if (name == "bandpass") return EFilter::BandPass;
  throw BadSpec{"unknown filter \"" + name + "\""};
}

void Noise(const json& layer, double rate, double total, SynthRandom& rnd, std::vector<float>& out) {
  Envelope env(layer, total);
  ColoredNoise noise(layer.value("color", std::string("white")), rnd);
  std::string filterName = layer.value("filter", std::string("none"));
  bool filtered = filterName != "none";
  // The low-pass value is only a filler for unfiltered noise; the loop then never touches the
  // filters.
  EFilter type = filtered ? FilterType(filterName) : EFilter::LowPass;
  auto cutoff = Span(layer, "cutoff", 2000.0);
  double q = layer.value("q", 0.707);
  double amRate = 0, amDepth = 0, grainRate = 0, grainDepth = 0;
  if (layer.contains("am")) {
    amRate = layer.at("am").value("rate", 4.0);
    amDepth = layer.at("am").value("depth", 0.5);
  }
  if (layer.contains("grain")) {
    grainRate = layer.at("grain").value("rate", 30.0);
    grainDepth = layer.at("grain").value("depth", 0.6);
  }
  auto start = static_cast<size_t>(layer.value("start", 0.0) * rate);
  auto n = static_cast<size_t>(env.dur * rate);
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  Biquad filter, filter2;
  OnePole grainSmooth;
  grainSmooth.SetCutoff(std::max(grainRate * 2.0, 1.0), rate);
  double grainLevel = 1.0;
  // Samples between grain changes: at 48000 Hz a rate of 30 gives 1600 + 1. The added 1 keeps the
  // interval above zero for very high rates, while 0 itself means no grain.
  size_t grainEvery = grainRate > 0 ? static_cast<size_t>(rate / grainRate) + 1 : 0;
  for (size_t i = 0; i < n; ++i) {
    double t = i / rate;
    double x = noise.Next();
    if (filtered) {
      // The sweep is followed in steps of 32 samples, which saves computing new coefficients for
      // every sample. Both stages must get the same settings.
      if (i % 32 == 0) {
        double c = Sweep(cutoff, t / env.dur, true);
        filter.Set(type, c, q, rate);
        filter2.Set(type, c, q, rate);
      }
      x = filter2.Process(filter.Process(static_cast<float>(x)));  // two stages for a steeper skirt
    }
    // Only ever turns the sound down for depths from 0 to 1: a depth of 0.5 swings between 0.5 and
    // 1.
    double am = 1.0 - amDepth * (0.5 + 0.5 * std::sin(TAU * amRate * t));
    if (grainEvery && i % grainEvery == 0) grainLevel = 1.0 - grainDepth * rnd.Unit();
    // The random levels change in jumps, so they are smoothed before use to avoid clicks.
    double grain = grainEvery ? grainSmooth.Process(static_cast<float>(grainLevel)) : 1.0;
    out[start + i] += static_cast<float>(env.At(t) * x * am * grain);
  }
}

// Numbers are taken directly as MIDI pitch and may be fractional; strings are read as note names.
double Pitch(const json& v) {
  if (v.is_number()) return v.get<double>();
  auto midi = ParseNoteName(v.get<std::string>());
  if (!midi) throw BadSpec{"bad note \"" + v.get<std::string>() + "\""};
  return *midi;
}

EInstrument Instrument(const json& layer) {
  std::string name = layer.value("instrument", std::string("bell"));
  auto instrument = InstrumentByName(name);
  if (!instrument) throw BadSpec{"unknown instrument \"" + name + "\""};
  return *instrument;
}

// [[time, note, length, velocity], ...] on one instrument.
void Notes(const json& layer, int rate, SynthRandom& rnd, std::vector<float>& out) {
  EInstrument instrument = Instrument(layer);
  double start = layer.value("start", 0.0), gain = layer.value("gain", 1.0);
  double transpose = layer.value("transpose", 0.0);
  // The notes get a buffer of their own so that gain scales this layer alone and not what is
  // already in the mix. The offsets include start, so both buffers count from the beginning of the
  // effect.
  std::vector<float> voice;
  for (const json& note : layer.at("notes")) {
    if (!note.is_array() || note.size() < 3) throw BadSpec{"a note is [time, pitch, length, velocity]"};
    double t = start + note.at(0).get<double>();
    double midi = Pitch(note.at(1)) + transpose;
    float vel = static_cast<float>(note.size() > 3 ? note.at(3).get<double>() : 0.8);
    RenderNote(instrument, MidiToHz(midi), note.at(2).get<double>(), vel, rate, rnd, voice,
               static_cast<size_t>(t * rate));
  }
  if (out.size() < voice.size()) out.resize(voice.size(), 0.0f);
  for (size_t i = 0; i < voice.size(); ++i) out[i] += static_cast<float>(voice[i] * gain);
}

// Random high notes of a major pentatonic scale scattered over the layer's time.
void Sparkle(const json& layer, int rate, double total, SynthRandom& rnd, std::vector<float>& out) {
  static constexpr int PENTA[] = {0, 2, 4, 7, 9};
  EInstrument instrument = Instrument(layer);
  double start = layer.value("start", 0.0), dur = layer.value("dur", total);
  int count = layer.value("count", 8);
  auto pitches = Span(layer, "pitches", 84.0);
  auto vel = Span(layer, "vel", 0.5);
  double gain = layer.value("gain", 1.0);
  int root = layer.value("root", 0);
  bool rising = layer.value("rising", false);
  std::vector<float> voice;
  for (int k = 0; k < count; ++k) {
    // Rising notes get one time slot each and are at most 0.3 of a slot late, so they stay in
    // order. With dur = 2 and count = 8 a slot is 0.25 seconds and the delay stays under 0.075.
    double t = rising ? dur * (k + 0.3 * rnd.Unit()) / count : dur * rnd.Unit();
    // The max keeps a single rising note from dividing by zero.
    double x = rising ? double(k) / std::max(1, count - 1) : rnd.Unit();
    int midi = static_cast<int>(pitches.first + (pitches.second - pitches.first) * x);
    int pc = ((midi - root) % 12 + 12) % 12, snapped = midi;
    for (int d = 0; d < 12; ++d) {  // nearest pentatonic degree at or below
      // Root 0 and midi 90 give pc 6; 6 and 5 are not in the scale but 4 is, so d = 2 and the note
      // becomes 88. The widest gap in the scale is three semitones, so a match is always found.
      if (std::find(std::begin(PENTA), std::end(PENTA), (pc - d + 12) % 12) != std::end(PENTA)) {
        snapped = midi - d;
        break;
      }
    }
    RenderNote(instrument, MidiToHz(snapped), 0.1, static_cast<float>(rnd.Range(vel.first, vel.second)), rate,
               rnd, voice, static_cast<size_t>((start + t) * rate));
  }
  if (out.size() < voice.size()) out.resize(voice.size(), 0.0f);
  for (size_t i = 0; i < voice.size(); ++i) out[i] += static_cast<float>(voice[i] * gain);
}

// Short random clicks, like confetti and fireworks.
void Crackle(const json& layer, double rate, double total, SynthRandom& rnd, std::vector<float>& out) {
  Envelope env(layer, total);
  double density = layer.value("density", 30.0);
  double tau = layer.value("click", 0.004);
  auto cutoff = Span(layer, "cutoff", 3000.0);
  auto start = static_cast<size_t>(layer.value("start", 0.0) * rate);
  auto n = static_cast<size_t>(env.dur * rate);
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  Biquad hp;
  // The per-sample factor that lowers a click to about 37 percent after tau seconds, which is 192
  // samples for 0.004 at 48000 Hz.
  double clickAmp = 0, decay = std::exp(-1.0 / (tau * rate));
  for (size_t i = 0; i < n; ++i) {
    double t = i / rate;
    if (i % 64 == 0) hp.Set(EFilter::HighPass, Sweep(cutoff, t / env.dur, true), 0.7, rate);
    // A chance of density / rate per sample averages density clicks per second. A new click
    // replaces the level of the previous one instead of adding to it, so clicks that follow
    // closely do not pile up.
    if (rnd.Unit() < density / rate) clickAmp = 0.4 + 0.6 * rnd.Unit();
    double x = hp.Process(static_cast<float>(rnd.Signed() * clickAmp));
    clickAmp *= decay;
    out[start + i] += static_cast<float>(env.At(t) * x);
  }
}

}  // namespace

// The random sequence depends only on seed and the description, so a render can be repeated. On
// failure the partial mix is dropped, error is set and nullopt returned.
std::optional<EffectRender> RenderEffect(const json& spec, uint64_t seed, int sampleRate,
                                         std::string& error) {
  try {
    if (!spec.is_object() || !spec.contains("layers") || !spec.at("layers").is_array())
      throw BadSpec{"an effect needs a \"layers\" list"};
    SynthRandom rnd(seed);
    double rate = sampleRate;
    // The presence of the key makes a loop. Its value has to be an object, or reading the
    // crossfade raises a json exception that becomes the error.
    bool loop = spec.contains("loop");
    double length = spec.value("length", 0.0);
    if (loop && length <= 0) throw BadSpec{"a loop needs a positive \"length\""};
    double crossfade = loop ? spec.at("loop").value("crossfade", 0.25) : 0.0;
    // Layers without a "dur" take this length. For loops it includes the overlap, so a length of 2
    // with a crossfade of 0.25 is filled up to 2.25 seconds. The floor of 0.05 keeps the default
    // positive when a one-shot gives no length.
    double total = loop ? length + crossfade : std::max(length, 0.05);
    std::vector<float> mix;
    for (const json& layer : spec.at("layers")) {
      std::string type = layer.value("type", std::string());
      if (type == "tone")
        Tone(layer, rate, total, mix);
      else if (type == "fm")
        Fm(layer, rate, total, mix);
      else if (type == "noise")
        Noise(layer, rate, total, rnd, mix);
      else if (type == "notes")
        Notes(layer, sampleRate, rnd, mix);
      else if (type == "sparkle")
        Sparkle(layer, sampleRate, total, rnd, mix);
      else if (type == "crackle")
        Crackle(layer, rate, total, rnd, mix);
      else
        throw BadSpec{"unknown layer type \"" + type + "\""};
    }
    double wet = spec.value("reverb", 0.0);
    if (wet > 0) {
      Reverb room(sampleRate, static_cast<float>(spec.value("room", 0.5)), 0.5f);
      // One-shots get 1.5 seconds of silence for the reverb to ring out in. Loops get none, since
      // their size is fixed further down.
      mix.resize(mix.size() + static_cast<size_t>((loop ? 0.0 : 1.5) * rate), 0.0f);
      for (float& s : mix) {
        float l = 0, r = 0;
        room.Process(s, l, r);
        // The two reverb outputs are averaged into the single channel and added to the dry signal,
        // which keeps its full level.
        s = static_cast<float>(s + wet * 0.5 * (l + r));
      }
    }
    EffectRender render;
    render.loop = loop;
    render.pcm.sampleRate = sampleRate;
    render.pcm.channels = 1;
    render.pcm.samples = std::move(mix);
    double cut = spec.value("cut", 0.0);
    if (!loop && cut > 0 && render.pcm.samples.size() > static_cast<size_t>(cut * rate)) {
      // a ringing tail is shortened with a gentle fade rather than left to run for seconds
      auto frames = static_cast<size_t>(cut * rate);
      // The fade takes 30 percent of the cut length but at most 0.4 seconds: a cut of 1 fades over
      // 0.3, a cut of 2 over 0.4. It is therefore always shorter than the sound, and the backwards
      // index below cannot run past the start.
      auto fade = static_cast<size_t>(std::min(0.4, cut * 0.3) * rate);
      render.pcm.samples.resize(frames);
      for (size_t i = 0; i < fade; ++i)
        render.pcm.samples[frames - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fade));
    }
    if (loop) {
      auto loopFrames = static_cast<size_t>(length * rate);
      // Pads or trims to exactly the loop plus its overlap, so that CrossfadeLoop finds all the
      // frames it is told about. Anything ringing beyond that is dropped.
      render.pcm.samples.resize(loopFrames + static_cast<size_t>(crossfade * rate), 0.0f);
      CrossfadeLoop(render.pcm, loopFrames, static_cast<size_t>(crossfade * rate));
    }
    return render;
  } catch (const BadSpec& bad) {
    error = bad.message;
  } catch (const json::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

}  // namespace tulvi::content
