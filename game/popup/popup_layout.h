#pragma once
// PopupLayout: the measuring and placing steps the popup kinds share when they lay themselves out around
// their texts. Sizes are rectangle sizes in canvas units, positions anchored positions.
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class Component;
class Image;
class RectTransform;
}  // namespace tulvi::engine

namespace tulvi::game::popup {

class PopupLayout {
 public:
  PopupLayout() = delete;

  // Distance from the panel's bottom edge to the bottom of its main button.
  static constexpr float BUTTON_BOTTOM_MARGIN = 53;
  // Extra width of the main button around its label.
  static constexpr float BUTTON_LABEL_PADDING = 160;

  // The rectangle of a component's object, or null.
  static engine::RectTransform* RectOf(const engine::Component* component);
  // The size of rect once its own layout (a text fitting its contents) has run; zero for null.
  static engine::Vector2 MeasuredSize(engine::RectTransform* rect);
  static void SetSize(engine::RectTransform* rect, engine::Vector2 size);
  static void SetY(engine::RectTransform* rect, float y);
  static void SetX(engine::RectTransform* rect, float x);
  // The button's width becomes its label's width plus BUTTON_LABEL_PADDING; returns the button's height.
  static float FitButtonToLabel(engine::RectTransform* button, engine::RectTransform* label);
  // Puts the sprite into the picture and sizes the picture to the sprite's own pixel size, shrunk (keeping
  // its shape) to fit inside maxSize when it is larger. A null sprite clears the picture and keeps its size.
  static void SetPicture(engine::Image* picture, engine::SpritePtr sprite, engine::Vector2 maxSize = {0, 0});
  // Puts the button's centre so its bottom sits BUTTON_BOTTOM_MARGIN above the panel's bottom edge (the
  // button is anchored at the panel's centre).
  static void PlaceButtonAtBottom(engine::RectTransform* button, float panelHeight, float buttonHeight);
};

}  // namespace tulvi::game::popup
