/*
 * Holds the display mode, the output size and at most one pending request in a single static
 * state, while the surface size itself lives in Application. The setters write just the request,
 * so the values read back stay as they were until the backend takes it and calls Report.
 */
#include "engine/render/screen.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace tulvi::engine {

namespace {

struct State {
  bool fullScreen = false;
  std::optional<Vector2Int> outputSize;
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
Vector2Int Screen::outputSize() {
  return S().outputSize.value_or(size());
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) {
    Log::Warning("Screen: resolution {}x{} refused", width, height);
    return;
  }
  S().request = ResolutionRequest{Vector2Int{width, height}, fullScreen};
}

void Screen::SetResolution(int width, int height) {
  SetResolution(width, height, S().request ? S().request->fullScreen : S().fullScreen);
}

// Keeps the size of a pending request: SetResolution(800, 600) and then SetFullScreen(true) still
// asks for 800 x 600. With nothing pending, the new request carries no size.
void Screen::SetFullScreen(bool fullScreen) {
  auto& r = S().request;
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

void Screen::Report(Vector2Int size, bool fullScreen, std::optional<Vector2Int> outputSize) {
  Application::SetScreenSize(size);
  S().fullScreen = fullScreen;
  S().outputSize = outputSize;
}

void Screen::Reset() {
  S() = State{};
  Application::SetScreenSize({DEFAULT_WIDTH, DEFAULT_HEIGHT});
}

}  // namespace tulvi::engine
