#pragma once
// Runs the real program (build/bin/tulvi-game) to its end for an end-to-end test: its standard output and
// error gathered, a time limit after which it is killed.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tulvi::e2e {

struct GameRun {
  int exitCode = -1;  // 128 + signal number when a signal ended it; -1 when it could not start
  bool timedOut = false;
  std::string output;  // stdout and stderr interleaved
  long peakMemoryKb = 0;  // the program's largest resident set
};

class GameProcess {
 public:
  GameProcess() = delete;

  static std::filesystem::path Binary();
  static GameRun Run(const std::vector<std::string>& args, std::chrono::milliseconds timeout);
};

}  // namespace tulvi::e2e
