// Spoken lines: espeak-ng in-process, one distinct voice per character, the same sound every time.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/tool/sound/mastering.h"
#include "content/tool/sound/speech.h"
#include "tests/content/test_support.h"

namespace tulvi::content {
namespace {

nlohmann::json Voices() {
  std::ifstream in(testing::SourceDir() / "sound" / "voices.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// The voice object and the language are required and throw when absent; the other settings fall
// back to the defaults given here.
VoiceSpec VoiceOf(const nlohmann::json& character) {
  const auto& v = character.at("voice");
  VoiceSpec spec;
  spec.language = character.at("language").get<std::string>();
  spec.variant = v.value("variant", "");
  spec.pitch = v.value("pitch", 50);
  spec.range = v.value("range", 50);
  spec.rate = v.value("rate", 160);
  spec.shift = v.value("shift", 1.0);
  return spec;
}

// Median fundamental over the voiced 40 ms frames (autocorrelation between 80 and 800 Hz).
double MedianPitch(const Pcm& pcm) {
  // At 44100 Hz a frame is 1764 samples, and the loop advances by half of that, so frames overlap.
  const int rate = pcm.sampleRate, frame = rate / 25;
  std::vector<double> pitches;
  for (size_t start = 0; start + frame < pcm.samples.size(); start += frame / 2) {
    const float* x = &pcm.samples[start];
    double energy = 0;
    for (int i = 0; i < frame; ++i) energy += x[i] * x[i];
    // Skips near silence: a mean square of 1e-4 is an RMS of 0.01, or -40 dB.
    if (energy / frame < 1e-4) continue;
    int bestLag = 0;
    double best = 0;
    // A lag is one period in samples, so 800 Hz down to 80 Hz means lags 55 to 551. A best lag of
    // 100 reads as 441 Hz.
    for (int lag = rate / 800; lag <= rate / 80; ++lag) {
      double c = 0;
      for (int i = 0; i + lag < frame; ++i) c += x[i] * x[i + lag];
      // Longer lags sum fewer products, which favours the true period over its multiples.
      if (c > best) {
        best = c;
        bestLag = lag;
      }
    }
    // The match must hold at least 0.3 of the frame's energy, otherwise the frame is noise-like
    // and has no usable pitch.
    if (bestLag > 0 && best > 0.3 * energy) pitches.push_back(double(rate) / bestLag);
  }
  // Zero stands for no voiced frame, which then fails the caller's 100 Hz minimum.
  if (pitches.empty()) return 0;
  // Only the middle element needs to be in place. The median shrugs off a few frames read an
  // octave wrong.
  std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
  return pitches[pitches.size() / 2];
}

TEST(Speech, EveryCharacterSoundsDifferent) {
  auto characters = Voices().at("characters");
  std::map<std::string, double> pitch;
  for (const auto& [name, character] : characters.items()) {
    std::string error;
    auto pcm = Speak("Hello, my friend!", VoiceOf(character), error);
    ASSERT_TRUE(pcm) << name << ": " << error;
    EXPECT_EQ(pcm->sampleRate, 44100);
    pitch[name] = MedianPitch(*pcm);
    EXPECT_GT(pitch[name], 100.0) << name;
  }
  ASSERT_EQ(pitch.size(), 4u);
  for (const auto& [a, pa] : pitch) {
    for (const auto& [b, pb] : pitch) {
      // Compares a pair once and skips a voice against itself.
      if (a < b) {
        // The logarithm makes the distance the same in either order. A factor of 1.06 is about a
        // semitone: 200 and 215 Hz pass, 200 and 210 Hz do not.
        EXPECT_GT(std::fabs(std::log(pa / pb)), std::log(1.06)) << a << " and " << b << " speak alike";
      }
    }
  }
}

TEST(Speech, EveryNarrationLanguageSpeaks) {
  auto doc = Voices();
  // One voice speaks in turn with only its language replaced, so a failure points to the language
  // or its text.
  VoiceSpec voice = VoiceOf(doc.at("characters").at("moxi"));
  for (const auto& [folder, language] : doc.at("narration").at("languages").items()) {
    voice.language = language.get<std::string>();
    std::string text = doc.at("narration").at("clips").at("narr_name_moxi").at(folder).get<std::string>();
    std::string error;
    auto pcm = Speak(text, voice, error);
    ASSERT_TRUE(pcm) << folder << ": " << error;
    EXPECT_GT(pcm->Seconds(), 0.2) << folder;
    EXPECT_GT(ActiveRmsDb(*pcm), -40.0) << folder;
  }
}

TEST(Speech, ALineSoundsTheSameWhateverWasSpokenBefore) {
  VoiceSpec voice;
  voice.variant = "f3";
  voice.shift = 1.2;
  std::string error;
  auto first = Speak("Tob tob!", voice, error);
  ASSERT_TRUE(first) << error;
  // A different pitch and text in between would expose engine settings that carry over from one
  // call to the next.
  voice.pitch = 90;
  ASSERT_TRUE(Speak("Something else entirely.", voice, error));
  // The first line was spoken at the default pitch, so 50 has to equal that default for the
  // samples to match.
  voice.pitch = 50;
  auto again = Speak("Tob tob!", voice, error);
  ASSERT_TRUE(again);
  EXPECT_EQ(first->samples, again->samples);
}

TEST(Speech, AnUnknownVoiceIsRefused) {
  VoiceSpec voice;
  voice.language = "no-such-language";
  std::string error;
  EXPECT_FALSE(Speak("hello", voice, error));
  EXPECT_NE(error.find("no-such-language"), std::string::npos);
}

}  // namespace
}  // namespace tulvi::content
