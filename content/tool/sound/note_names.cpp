#include "content/tool/sound/note_names.h"

#include <cctype>
#include <charconv>

namespace tulvi::content {
namespace {

// Reads the letter and accidentals; returns the pitch class and how many characters it used.
std::optional<std::pair<int, size_t>> ReadPitch(std::string_view name) {
  static constexpr int LETTERS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty()) return std::nullopt;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int pc = LETTERS[letter - 'A'];
  size_t used = 1;
  while (used < name.size() && (name[used] == '#' || name[used] == 'b')) {
    pc += name[used] == '#' ? 1 : -1;
    ++used;
  }
  return std::pair{pc, used};
}

}  // namespace

std::optional<int> ParsePitchClass(std::string_view name) {
  auto p = ReadPitch(name);
  if (!p || p->second != name.size()) return std::nullopt;
  return ((p->first % 12) + 12) % 12;
}

std::optional<int> ParseNoteName(std::string_view name) {
  auto p = ReadPitch(name);
  if (!p || p->second >= name.size()) return std::nullopt;
  int octave = 0;
  std::string_view rest = name.substr(p->second);
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), octave);
  if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
  return (octave + 1) * 12 + p->first;
}

}  // namespace tulvi::content
