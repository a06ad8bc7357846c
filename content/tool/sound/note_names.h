#pragma once
// Note names ("C5", "F#4", "Bb3") and keys ("F", "Eb") as MIDI numbers.
#include <optional>
#include <string_view>

namespace tulvi::content {

// MIDI number of a note name with octave ("A4" = 69); nullopt when it is not one.
std::optional<int> ParseNoteName(std::string_view name);

// Pitch class of a key name without octave ("C" = 0, "Eb" = 3, "F#" = 6); nullopt when it is not one.
std::optional<int> ParsePitchClass(std::string_view name);

}  // namespace tulvi::content
