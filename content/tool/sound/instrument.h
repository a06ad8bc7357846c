#pragma once
// The synthesized instruments shared by the music and the effects: soft additive and FM voices,
// a plucked string and gentle percussion. Each note is rendered (mono) and added into a buffer.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "content/tool/sound/random.h"

namespace tulvi::content {

enum class EInstrument {
  Marimba,
  MusicBox,
  Bell,
  Flute,
  Whistle,
  Pluck,
  Kalimba,
  Pad,
  Bass,
  Organ,
  Kick,
  Shaker,
  Wood,
  Clap,
  Triangle,
};

std::optional<EInstrument> InstrumentByName(std::string_view name);

// Seconds a note keeps sounding after its written length (its release or natural decay).
double InstrumentTail(EInstrument instrument);

// Adds one note of the given frequency, written length and velocity (0..1) into out from frame start.
// out grows when the note runs past its end.
void RenderNote(EInstrument instrument, double freqHz, double seconds, float velocity, int sampleRate,
                SynthRandom& random, std::vector<float>& out, size_t start);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiToHz(double midi);

}  // namespace tulvi::content
