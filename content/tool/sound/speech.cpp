#include "content/tool/sound/speech.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include <espeak-ng/speak_lib.h>

#include "content/tool/sound/filters.h"

namespace tulvi::content {
namespace {

constexpr int OUTPUT_RATE = 44100;

std::mutex& EspeakMutex() {
  static std::mutex m;
  return m;
}

int Collect(short* wav, int count, espeak_EVENT* events) {
  if (wav == nullptr || events == nullptr) return 0;
  auto* out = static_cast<std::vector<short>*>(events->user_data);
  if (out != nullptr) out->insert(out->end(), wav, wav + count);
  return 0;
}

// Catmull-Rom interpolation at fractional position x.
float Cubic(const std::vector<float>& s, double x) {
  auto i = static_cast<long>(std::floor(x));
  double f = x - i;
  auto at = [&](long k) { return k < 0 || k >= static_cast<long>(s.size()) ? 0.0 : double(s[k]); };
  double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
  return static_cast<float>(
      p1 + 0.5 * f * (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0))));
}

}  // namespace

std::optional<Pcm> Speak(const std::string& text, const VoiceSpec& voice, std::string& error) {
  std::vector<short> raw;
  int inputRate = 0;
  {
    std::lock_guard lock(EspeakMutex());
    // espeak-ng is started once per process (it cannot be restarted reliably) and never stopped.
    static const int RATE = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    inputRate = RATE;
    if (inputRate <= 0) {
      error = "espeak-ng could not start (is espeak-ng-data installed?)";
      return std::nullopt;
    }
    espeak_SetSynthCallback(Collect);
    std::string name = voice.variant.empty() ? voice.language : voice.language + "+" + voice.variant;
    if (espeak_SetVoiceByName(name.c_str()) != EE_OK) {
      error = "espeak-ng has no voice \"" + name + "\"";
      return std::nullopt;
    }
    double shift = std::clamp(voice.shift, 1.0, 2.0);
    espeak_SetParameter(espeakRATE, std::clamp(static_cast<int>(std::lround(voice.rate / shift)), 80, 450),
                        0);
    espeak_SetParameter(espeakPITCH, std::clamp(voice.pitch, 0, 100), 0);
    espeak_SetParameter(espeakRANGE, std::clamp(voice.range, 0, 100), 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    espeak_ERROR result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &raw);
    if (result != EE_OK) {
      error = "espeak-ng could not speak \"" + text + "\"";
      return std::nullopt;
    }
  }
  if (raw.empty()) {
    error = "espeak-ng produced no sound for \"" + text + "\"";
    return std::nullopt;
  }
  std::vector<float> in(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) in[i] = raw[i] / 32768.0f;
  double shift = std::clamp(voice.shift, 1.0, 2.0);
  double step = shift * inputRate / OUTPUT_RATE;
  auto frames = static_cast<size_t>(in.size() / step);
  Pcm pcm;
  pcm.sampleRate = OUTPUT_RATE;
  pcm.channels = 1;
  pcm.samples.resize(frames);
  // keep the voice warm: no rumble, no hiss above what a child's voice carries
  Biquad lowCut, highCut;
  lowCut.Set(EFilter::HighPass, 90.0, 0.707, OUTPUT_RATE);
  highCut.Set(EFilter::LowPass, 9000.0, 0.707, OUTPUT_RATE);
  for (size_t i = 0; i < frames; ++i) pcm.samples[i] = highCut.Process(lowCut.Process(Cubic(in, i * step)));
  return pcm;
}

}  // namespace tulvi::content
