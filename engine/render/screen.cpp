/*
 * Carries display settings between game code and the backend: setters leave one pending request,
 * the backend takes it and reports the size and mode in force.
 */
#include "engine/render/screen.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace tulvi::engine {

namespace {

struct State {
  bool fullScreen = false;
  std::optional<Screen::ResolutionRequest> request;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

Vector2Int Screen::size() {
  return Application::ScreenSize();
}
bool Screen::fullScreen() {
  return S().fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) {
    Log::Warning("Screen: resolution {}x{} refused", width, height);
    return;
  }
  S().request = ResolutionRequest{Vector2Int{width, height}, fullScreen};
}

void Screen::SetFullScreen(bool fullScreen) {
  auto& r = S().request;
  // A pending size survives: SetResolution(800, 600, false) then SetFullScreen(true) leaves
  // 800x600 with full screen. Without one, the empty size means keep the current size.
  if (r) {
    r->fullScreen = fullScreen;
  } else {
    r = ResolutionRequest{std::nullopt, fullScreen};
  }
}

std::optional<Screen::ResolutionRequest> Screen::TakeRequest() {
  auto r = S().request;
  S().request.reset();
  return r;
}

void Screen::Report(Vector2Int size, bool fullScreen) {
  Application::SetScreenSize(size);
  S().fullScreen = fullScreen;
}

void Screen::Reset() {
  S() = State{};
}

}  // namespace tulvi::engine
