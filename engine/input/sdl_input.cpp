/*
 * Translates one SDL event at a time into a push on the current InputSystem. HandleSdlEvent picks
 * the case, and the helpers above it convert mouse positions, keys, buttons and finger ids into
 * the engine's terms. Two file-wide variables outlive a single event: the pointer space, and the
 * finger table, which gains an entry when a finger goes down and loses it when the finger comes
 * up. Input events that are deliberately dropped still return true, so the caller doesn't take
 * them for its own.
 */
#include "engine/input/sdl_input.h"

#include <algorithm>
#include <map>

#include "engine/input/input_system.h"

namespace tulvi::engine {
namespace {

Vector2Int g_pointerSpace{0, 0};
std::map<SDL_FingerID, int> g_fingers;

// Only a down event passes create; a move or lift of a finger with no recorded down gives -1 and
// is ignored. If fingers 0 and 1 are held and 0 lifts, the next finger becomes 0 while the other
// stays 1.
int FingerFor(SDL_FingerID sdl, bool create) {
  auto it = g_fingers.find(sdl);
  if (it != g_fingers.end()) return it->second;
  if (!create) return -1;
  int id = 0;
  auto taken = [](int candidate) {
    for (const auto& entry : g_fingers)
      if (entry.second == candidate) return true;
    return false;
  };
  while (taken(id)) ++id;
  g_fingers[sdl] = id;
  return id;
}

// Adding 0.5 aims at the pixel's centre and keeps the result inside the screen after the flip.
// With an 800x600 space and a 1600x1200 screen, the top-left pixel (0, 0) becomes (1, 1199), and
// row 599 becomes y = 1.
Vector2 PointerToScreen(const InputSystem& input, Uint32 windowId, int x, int y) {
  Vector2Int space = g_pointerSpace;
  // One unusable side is enough to fall back to the window's size; if the window can't be found,
  // the screen size stays and the scale is 1.
  if (space.x <= 0 || space.y <= 0) {
    space = input.ScreenSize();
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(w, &space.x, &space.y);
  }
  const Vector2 screen(input.ScreenSize());
  // The lower bound of 1 prevents a division by zero when the size is zero.
  const float sx = screen.x / static_cast<float>(std::max(1, space.x));
  const float sy = screen.y / static_cast<float>(std::max(1, space.y));
  return {(static_cast<float>(x) + 0.5f) * sx, screen.y - (static_cast<float>(y) + 0.5f) * sy};
}

EKeyCode KeyFor(SDL_Keycode k) {
  // The three range checks rely on EKeyCode listing letters, digits and function keys
  // consecutively, as SDL does: SDLK_c is two past SDLK_a and so maps to A + 2. Reordering that
  // enum would break them.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<EKeyCode>(static_cast<int>(EKeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<EKeyCode>(static_cast<int>(EKeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<EKeyCode>(static_cast<int>(EKeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return EKeyCode::Escape;
    case SDLK_RETURN:
      return EKeyCode::Return;
    case SDLK_KP_ENTER:
      return EKeyCode::KeypadEnter;
    case SDLK_BACKSPACE:
      return EKeyCode::Backspace;
    case SDLK_DELETE:
      return EKeyCode::Delete;
    case SDLK_TAB:
      return EKeyCode::Tab;
    case SDLK_SPACE:
      return EKeyCode::Space;
    case SDLK_LEFT:
      return EKeyCode::LeftArrow;
    case SDLK_RIGHT:
      return EKeyCode::RightArrow;
    case SDLK_UP:
      return EKeyCode::UpArrow;
    case SDLK_DOWN:
      return EKeyCode::DownArrow;
    case SDLK_HOME:
      return EKeyCode::Home;
    case SDLK_END:
      return EKeyCode::End;
    case SDLK_LSHIFT:
      return EKeyCode::LeftShift;
    case SDLK_RSHIFT:
      return EKeyCode::RightShift;
    case SDLK_LCTRL:
      return EKeyCode::LeftControl;
    case SDLK_RCTRL:
      return EKeyCode::RightControl;
    default:
      return EKeyCode::None;
  }
}

// SDL numbers the middle button before the right one, while here right is 1 and middle 2, so
// subtracting one would swap them. Other buttons give -1 and are not pushed.
int MouseButtonFor(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

void SetSdlPointerSpace(Vector2Int size) {
  g_pointerSpace = size;
}

bool HandleSdlEvent(const SDL_Event& e) {
  InputSystem* input = InputSystem::Current();
  if (!input) return false;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      input->PushMouseMove(PointerToScreen(*input, e.motion.windowID, e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const int button = MouseButtonFor(e.button.button);
      if (button >= 0)
        input->PushMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                               PointerToScreen(*input, e.button.windowID, e.button.x, e.button.y));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // With flipped scrolling SDL reports the opposite sign; negating both axes restores the
      // usual direction.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input->PushMouseWheel({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      const bool down = e.type == SDL_FINGERDOWN;
      const int id = FingerFor(e.tfinger.fingerId, down);
      if (id < 0) return true;
      const Vector2 size(input->ScreenSize());
      // SDL's touch y runs from 0 at the top to 1 at the bottom. On a 1000x500 screen, (0.25, 0.2)
      // becomes (250, 400).
      const Vector2 p(e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y);
      const ETouchPhase phase =
          down ? ETouchPhase::Began : (e.type == SDL_FINGERUP ? ETouchPhase::Ended : ETouchPhase::Moved);
      input->PushTouch(id, phase, p);
      // The id is freed only after the Ended touch has been pushed with it; from then on a new
      // finger may take it.
      if (e.type == SDL_FINGERUP) g_fingers.erase(e.tfinger.fingerId);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Key repeats are swallowed, so holding a key gives one press and one release.
      if (e.key.repeat) return true;
      const EKeyCode key = KeyFor(e.key.keysym.sym);
      if (key != EKeyCode::None) input->PushKey(key, e.type == SDL_KEYDOWN);
      return true;
    }
    // Typed characters come from here and not from key events, so keyboard layouts and input
    // methods are respected.
    case SDL_TEXTINPUT:
      input->PushText(e.text.text);
      return true;
    default:
      return false;
  }
}

void UseSdlTextInput(InputSystem& input) {
  // The hook captures nothing, so it can be called long after this function has returned.
  input.SetTextInputHook([](bool active) {
    if (active)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  });
}

}  // namespace tulvi::engine
