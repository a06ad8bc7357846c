#pragma once
// DesktopWindow: the SDL window and renderer of the desktop build, and the pump of the window's events
// (quit, background/foreground, resize). The only place in the program that creates SDL video objects;
// the rendering and input layers take it over from here.
#include <string>

#include "engine/core/math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace tulvi::engine {
class Engine;
}

namespace tulvi::app {

class DesktopWindow {
 public:
  DesktopWindow() = default;
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;
  ~DesktopWindow();

  // Opens a resizable window with an accelerated renderer (software when there is none). False, with
  // the reason logged, when there is no display.
  bool Open(const std::string& title, int width, int height);
  void Close();
  bool IsOpen() const { return _window != nullptr; }

  // Handles the waiting window events: F11 or Alt+Enter toggles full screen; input goes to the input
  // system; quit asks the engine to quit; minimising or going to the background pauses the application,
  // restoring resumes it. The screen renderer follows resizes by itself.
  void PumpEvents(engine::Engine& engine);
  // Blocks until an event arrives or timeoutMs passes (used while paused).
  void WaitForEvents(int timeoutMs);

  SDL_Renderer* Renderer() const { return _renderer; }
  engine::Vector2Int OutputSize() const;

 private:
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  bool _videoStarted = false;
};

}  // namespace tulvi::app
