// tulvi-game: reads the command line and runs the game.
#include <cstdio>
#include <cstring>

#include "engine/core/build_info.h"

int main(int argc, char** argv) {
  using namespace tulvi::engine;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("tulvi %s (%d)\n", build_info::VERSION_NAME, build_info::VERSION_CODE);
      return 0;
    }
  }
  std::printf("usage: tulvi-game [--version]\n");
  return 0;
}
