/*
 * Starts SDL video, then a window, then a renderer, and takes them down in reverse. When a later
 * step fails, Open undoes the earlier ones through Close, so the object is empty again and the
 * program can run without a window. PumpEvents drains SDL's queue: the full-screen shortcut is
 * tested first, then input, and what remains can change the engine's quit or pause state.
 */
#include "app/desktop_window.h"

#include <SDL.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/sdl_input.h"
#include "engine/render/screen.h"

namespace tulvi::app {

using namespace tulvi::engine;

DesktopWindow::~DesktopWindow() {
  Close();
}

bool DesktopWindow::Open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning("no display ({}); running without a window", SDL_GetError());
    return false;
  }
  _videoStarted = true;
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    Log::Warning("cannot open a window ({}); running without one", SDL_GetError());
    Close();
    return false;
  }
  _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (!_renderer) {
    Log::Warning("cannot create a renderer ({}); running without a window", SDL_GetError());
    Close();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(_renderer, &info) == 0)
    Log::Info("window {}x{}, renderer {}", width, height, info.name);
  // Web pages open in the desktop's browser; only web and mail addresses are handed on.
  Application::SetOpenUrlHandler([](std::string_view url) {
    std::string u(url);
    // The match is on exact lower-case prefixes; anything else, such as a file path, returns false
    // without reaching SDL_OpenURL.
    if (!u.starts_with("https://") && !u.starts_with("http://") && !u.starts_with("mailto:")) return false;
    return SDL_OpenURL(u.c_str()) == 0;
  });
  return true;
}

// Works on a half-opened window and may run twice: pointers are tested and then nulled, so the
// destructor does nothing after an explicit Close.
void DesktopWindow::Close() {
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  _renderer = nullptr;
  _window = nullptr;
  // Set once SDL_InitSubSystem succeeds, so each successful start is matched by one quit, even if
  // no window followed.
  if (_videoStarted) {
    Application::SetOpenUrlHandler(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _videoStarted = false;
  }
}

// Measured in pixels, so it can exceed the window size on a high-DPI display; {0, 0} without a
// renderer.
Vector2Int DesktopWindow::OutputSize() const {
  int w = 0, h = 0;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {w, h};
}

void DesktopWindow::PumpEvents(Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Ignoring repeats keeps a held key from flipping the mode back and forth.
    if (e.type == SDL_KEYDOWN && !e.key.repeat &&
        (e.key.keysym.sym == SDLK_F11 ||
         (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))) {
      Screen::SetFullScreen(!Screen::fullScreen());
      continue;
    }
    if (HandleSdlEvent(e)) continue;  // mouse, touches, keys and text go to the input system
    switch (e.type) {
      case SDL_QUIT:
        engine.Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        engine.SetApplicationPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        engine.SetApplicationPaused(false);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.SetApplicationPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.SetApplicationPaused(false);
        break;
      default:
        break;
    }
  }
}

void DesktopWindow::WaitForEvents(int timeoutMs) {
  // With a null event pointer SDL leaves the event in the queue, so the next PumpEvents still
  // handles it.
  SDL_WaitEventTimeout(nullptr, timeoutMs);
}

}  // namespace tulvi::app
