#pragma once
// Spoken lines from espeak-ng, synthesized in-process, shaped into a character's voice: the speech is
// made slower and then sped up by a resampling factor, which raises pitch and formants together (a
// smaller, younger-sounding speaker) while keeping the intended speed.
#include <optional>
#include <string>

#include "content/tool/sound/pcm.h"

namespace tulvi::content {

struct VoiceSpec {
  std::string language = "en-us";  // espeak-ng voice name: ko, ja, id, cmn-latn-pinyin, es, en-us, ...
  std::string variant;             // espeak-ng variant (f3, m3, Annie, ...); empty for the default
  int pitch = 50;                  // espeak base pitch 0..100
  int range = 50;                  // espeak pitch range 0..100
  int rate = 160;                  // words per minute as heard
  double shift = 1.0;              // resampling factor >= 1: pitch and formants rise together
};

// Speaks text (UTF-8) at 44.1 kHz mono, each line by a fresh espeak-ng in the helper program tulvi-speak
// (the engine keeps state between lines). nullopt (with error set) when espeak-ng cannot be started, the voice is unknown or
// nothing was spoken.
std::optional<Pcm> Speak(const std::string& text, const VoiceSpec& voice, std::string& error);

}  // namespace tulvi::content
