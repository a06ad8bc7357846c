#pragma once
// Translation of SDL events into the running engine's InputSystem. The platform loop hands every polled
// event to HandleSdlEvent; events that are not input are left to it (false).
//
// Mouse coordinates are window coordinates (top-left origin) in the pointer space, which is the window's
// size unless SetSdlPointerSpace says otherwise (a renderer with a logical size reports mouse positions
// in that size); they are mapped onto the input system's screen size with y flipped. Touch positions are
// SDL's normalised window positions. Mouse events that SDL synthesises from touches (SDL_TOUCH_MOUSEID)
// and touches it synthesises from a mouse (SDL_MOUSE_TOUCHID) are dropped, so a finger is seen once, as
// a touch, and a mouse once, as a mouse; only real mouse events hand the pointer back to the mouse. SDL
// finger ids are mapped to small ids (the lowest free one, from 0). The Android back key arrives as
// Escape.
#include <SDL.h>

#include "engine/core/math.h"

namespace tulvi::engine {

class InputSystem;

// True when the event was input and went to the current engine's input system.
bool HandleSdlEvent(const SDL_Event& event);
// Size of the space SDL reports mouse positions in; {0, 0} (the default) means the window's size.
void SetSdlPointerSpace(Vector2Int size);
// Makes focused input fields start and stop SDL's text input (the on-screen keyboard on a device).
void UseSdlTextInput(InputSystem& input);

}  // namespace tulvi::engine
