#pragma once
// Pieces the menu screens share beyond the kit (game/scenes/kit): their labels, the back button in the
// top-left corner, the full-screen block, and the tutorial veil (a dark sheet with a soft hole that
// follows its parent). A menu screen stands on the kit's main camera (cream), event system and a canvas
// on the layer "UI" at MenuStyle::CANVAS_ORDER.
#include <algorithm>

#include "engine/core/math.h"
#include "game/scenes/kit/ui.h"

namespace tulvi::engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace tulvi::engine
namespace tulvi::game::common {
class UIButton;
}

namespace tulvi::game::scenes {

struct MenuStyle {
  // Sorting orders on the layer "UI": the screen's canvas, reward effects, the tutorial veil (the hands
  // draw above it).
  static constexpr int CANVAS_ORDER = 0;
  static constexpr int EFFECT_ORDER = 200;
  static constexpr int VEIL_ORDER = 300;
  static constexpr float HEADER_BUTTON_SIZE = 110;
};

// A bold label of the menus that shrinks to fit its rectangle, down to half its size.
inline kit::LabelStyle MenuLabel(int fontSize) {
  return {.fontSize = fontSize, .bold = true, .shrinkTo = std::max(12, fontSize / 2)};
}
// The back button in the top-left corner; it also answers the device's back key.
common::UIButton* BuildBackButton(engine::Transform* canvas);
// A transparent full-screen image that takes every touch (active).
engine::GameObject* BuildBlockScreen(engine::Transform* canvas);
// The veil under parent: a black sheet (alpha 0 until faded in) with a soft rounded hole of holeSize and
// corner radius (world units) centred at holeOffset from parent, large enough to cover the view wherever
// parent is.
engine::SpriteRenderer* BuildTutorialVeil(engine::Transform* parent, engine::Vector2 holeSize, float corner,
                                          engine::Vector2 holeOffset);

}  // namespace tulvi::game::scenes
