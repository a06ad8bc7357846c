#pragma once
// ApplicationExit: how the game ends itself (the buttons of the start-up failure popups, the main screen's
// exit question): the staged preference writes are committed first, then the engine is asked to stop
// after this frame, and the program ends through its normal shutdown.
namespace tulvi::game::startup {

class ApplicationExit {
 public:
  ApplicationExit() = delete;

  static void Quit();
};

}  // namespace tulvi::game::startup
