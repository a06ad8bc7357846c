#pragma once
// A --script file for the end-to-end runs, built step by step: steps may be added out of order and are
// written sorted by time (steps of one time keep their order). Points are pixels of the 1280 x 720
// reference view, origin top-left.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace tulvi::e2e {

class Script {
 public:
  // The pointer (a finger on a touch-only screen) pressed and released a frame later.
  void Tap(double at, engine::Vector2 p);
  // Finger 0 down and up `frame` seconds later, whatever the screen.
  void Touch(double at, engine::Vector2 p, double frame);
  // A finger down at from, moved every frame for duration seconds, lifted at to.
  void Swipe(double at, engine::Vector2 from, engine::Vector2 to, double duration);
  void Shot(double at, const std::filesystem::path& file);
  std::string Text() const;

 private:
  void Add(double at, std::string step);
  std::vector<std::pair<double, std::string>> _steps;
};

// The words after label on the last log line that has it, e.g. "differences 1 4 7".
std::vector<std::string> WordsAfter(const std::string& log, const std::string& label);

}  // namespace tulvi::e2e
