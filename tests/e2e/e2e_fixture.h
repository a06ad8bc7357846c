#pragma once
// The end-to-end tests' common ground: tulvi-devserver on loopback with a start-up record of server/, the
// real program run headless against it with a script of timed steps (on a phone's touch-only screen
// unless a run asks for a desktop's mouse), and screenshots kept in the build tree (build/e2e/) for
// people to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "tests/e2e/game_process.h"
#include "tests/support/dev_server_process.h"

namespace tulvi::e2e {

class E2ETest : public ::testing::Test {
 protected:
  // A guard against a hung program only: sanitizer builds draw a frame several times slower than real time.
  static constexpr auto RUN_LIMIT = std::chrono::seconds(600);

  // Starts the server on a record file of server/ (or one at an absolute path).
  void StartServer(const std::string& record);
  // The screen of a run: a phone's touch-only screen (--touch-screen), where the script's taps are
  // fingers, or a desktop's with its mouse.
  enum class EScreen { Touch, Desktop };
  // Runs the game headless for at most `seconds` of game time with a script of timed steps.
  GameRun RunGame(double seconds, const std::vector<std::string>& script, EScreen screen = EScreen::Touch);

  // Where the game keeps its preferences (the data folder of every run of this test).
  std::filesystem::path PrefsFile() const;
  std::filesystem::path Shot(const std::string& name) const { return _files / (name + ".png"); }
  // Copies a screenshot to build/e2e/<prefix>_<name>.png; checks it is a whole 1280 x 720 frame.
  engine::Texture2DPtr KeepShot(const std::string& prefix, const std::string& name);
  // Copies any PNG there (a saved drawing).
  static void KeepPicture(const std::filesystem::path& file, const std::string& prefix, const std::string& name);

  devserver::testing::TempDir _files;
  std::unique_ptr<devserver::testing::DevServerProcess> _server;
};

// Each text appears in the log after the one before it.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& texts);
// The share of pixels in a region (top-left origin rows) close to a colour.
double ShareNear(const engine::Texture2D& picture, int x0, int y0, int x1, int y1, engine::Color32 colour);

}  // namespace tulvi::e2e
