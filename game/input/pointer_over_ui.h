#pragma once
// Whether the pointer is over a UI element (what the current event system's raycasters find).
namespace tulvi::game::input {

// False without a current event system.
bool IsMouseOverUI();
// The finger of touch touchIndex; an index outside the touches answers IsMouseOverUI().
bool IsTouchOverUI(int touchIndex);

}  // namespace tulvi::game::input
