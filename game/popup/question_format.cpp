/*
 * Copies the text in one pass from left to right, replacing numbered places by their values.
 * Inserted values are not scanned again, so a value containing "{0}" appears literally.
 */
#include "game/popup/question_format.h"

namespace tulvi::game::popup {

std::string QuestionFormat::Format(std::string_view format, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '{') {
      const size_t close = format.find('}', i + 1);
      // Accepts one to three characters between the braces, which keeps the index at 999 or less.
      // With three values "{12}" fails the range test below and is copied character by character.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
        size_t index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (format[k] < '0' || format[k] > '9') {
            digits = false;
            break;
          }
          index = index * 10 + static_cast<size_t>(format[k] - '0');
        }
        if (digits && index < values.size()) {
          out += values[index];
          i = close + 1;
          continue;
        }
      }
    }
    out += format[i++];
  }
  return out;
}

}  // namespace tulvi::game::popup
