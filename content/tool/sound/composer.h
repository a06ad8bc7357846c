#pragma once
// Composes a looping children's tune from a short description (key, tempo, sections of four bars with
// their chords, the parts and their instruments): a motif-based melody in a major key, bass, chords or
// arpeggios and gentle percussion. The result is a score; music_renderer.h turns it into sound.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/tool/sound/instrument.h"

namespace tulvi::content {

struct ScoreNote {
  double time;     // seconds from the loop start
  double midi;     // pitch
  double length;   // seconds
  float velocity;  // 0..1
};

struct ScorePart {
  std::string role;  // melody, harmony, bass, arp, chords, drums
  EInstrument instrument = EInstrument::Marimba;
  double gain = 1.0;
  double pan = 0.0;     // -1 left .. 1 right
  double reverb = 0.2;  // send level
  std::vector<ScoreNote> notes;
  // Drum parts play several instruments: one per note, parallel to notes.
  std::vector<EInstrument> drumKit;
};

struct Score {
  double loopSeconds = 0;
  int keyPitchClass = 0;
  int bars = 0;
  double roomSize = 0.55;
  double reverbWet = 1.0;
  std::vector<ScorePart> parts;
};

// nullopt (with error set) when the description is wrong.
std::optional<Score> ComposeScore(const nlohmann::json& spec, uint64_t seed, std::string& error);

}  // namespace tulvi::content
