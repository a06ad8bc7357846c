/*
 * Collects tap, touch, swipe and screenshot requests as text steps paired with their times, and
 * prints them as one script ordered by time. WordsAfter goes the other way and reads values back
 * from a run's log.
 */
#include "tests/e2e/timed_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace tulvi::e2e {

void Script::Tap(double at, engine::Vector2 p) {
  Add(at, fmt::format("tap {:.0f} {:.0f}", p.x, p.y));
}

void Script::Touch(double at, engine::Vector2 p, double frame) {
  Add(at, fmt::format("touch 0 down {:.0f} {:.0f}", p.x, p.y));
  Add(at + frame, fmt::format("touch 0 up {:.0f} {:.0f}", p.x, p.y));
}

void Script::Swipe(double at, engine::Vector2 from, engine::Vector2 to, double duration) {
  Add(at, fmt::format("swipe {:.0f} {:.0f} {:.0f} {:.0f} {:.3f}", from.x, from.y, to.x, to.y, duration));
}

void Script::Shot(double at, const std::filesystem::path& file) {
  Add(at, "screenshot " + file.string());
}

std::string Script::Text() const {
  // Sorts a copy, so steps can still be added afterwards; a time of 1.6 is written as "at 1.600".
  std::vector<std::pair<double, std::string>> steps = _steps;
  std::stable_sort(steps.begin(), steps.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& [at, step] : steps) text += fmt::format("at {:.3f} {}\n", at, step);
  return text;
}

void Script::Add(double at, std::string step) {
  _steps.emplace_back(at, std::move(step));
}

std::vector<std::string> WordsAfter(const std::string& log, const std::string& label) {
  const size_t at = log.rfind(label);
  if (at == std::string::npos) return {};
  const size_t end = log.find('\n', at);
  // Without a closing newline end is npos, the count stays huge, and substr cuts it at the end of
  // the log.
  std::istringstream words(log.substr(at + label.size(), end - at - label.size()));
  std::vector<std::string> out;
  for (std::string w; words >> w;) out.push_back(w);
  return out;
}

}  // namespace tulvi::e2e
