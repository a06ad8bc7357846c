#pragma once
// Screen: the size of the drawing surface the cameras render into (Application::ScreenSize), and
// resolution control. The screen backend reports the size; game code reads it and may ask for another drawing
// resolution (the window keeps its size and the frame is scaled to fill it; headless, the surface takes that
// size). Main thread.
#include <cstdint>
#include <optional>

#include "engine/core/math.h"

namespace tulvi::engine {

class Screen {
 public:
  static constexpr int DEFAULT_WIDTH = 1280;
  static constexpr int DEFAULT_HEIGHT = 720;

  // Drawing surface in pixels (1280 x 720 until a backend reports otherwise).
  static int width() { return size().x; }
  static int height() { return size().y; }
  static Vector2Int size();
  static bool fullScreen();
  // The pixels the frame is shown on: the window's drawing area (its size follows every resize and the
  // full-screen switch) or, headless, the surface. Equals size() until a resolution is set.
  static Vector2Int outputSize();

  // Asks for a drawing resolution of width x height; applied by the backend before the next frame is
  // drawn. Sides below 1 are refused (logged).
  static void SetResolution(int width, int height, bool fullScreen);
  // The same in the current full-screen mode (or the one a pending request switches to).
  static void SetResolution(int width, int height);
  static void SetFullScreen(bool fullScreen);

  // Backend side: the pending request, if any (cleared by taking it).
  struct ResolutionRequest {
    std::optional<Vector2Int> size;
    bool fullScreen = false;
  };
  static std::optional<ResolutionRequest> TakeRequest();
  // Backend side: the surface's current size and mode, and the output's size (none: the surface's).
  static void Report(Vector2Int size, bool fullScreen, std::optional<Vector2Int> outputSize = std::nullopt);
  // Back to the defaults with no request pending (tests, backend shutdown).
  static void Reset();
};

}  // namespace tulvi::engine
