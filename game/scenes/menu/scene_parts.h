#pragma once
// Pieces the menu scenes are made of: the camera, the screen's camera canvas, the backdrop, picture
// buttons, the back button, the full-screen block, and the tutorial veil (a dark sheet with a soft hole
// that follows its parent). Positions are reference-view pixels measured from the top-left corner
// (as in a screenshot); sizes are canvas units.
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"

namespace tulvi::engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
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
  static constexpr engine::Color WHITE{1, 1, 1, 1};
};

class MenuSceneParts {
 public:
  MenuSceneParts() = delete;

  static constexpr const char* BACK_ART = "UI/Common/btn_back";

  // The main camera (letterboxed to 16:9) and the event system.
  static engine::Camera* CameraAndEvents();
  // The screen's canvas in front of the main camera.
  static engine::RectTransform* Canvas(engine::Camera* camera);
  // A world sprite behind everything, covering the view.
  static engine::SpriteRenderer* Backdrop(const std::string& spritePath);
  // A rectangle centred at a top-left based point.
  static engine::RectTransform* At(const std::string& name, engine::Transform* parent, engine::Vector2 topLeftPoint,
                                   engine::Vector2 size);
  // An animated picture button centred at a top-left based point.
  static common::UIButton* PictureButton(const std::string& name, engine::Transform* parent,
                                         engine::Vector2 topLeftPoint, engine::Vector2 size,
                                         const std::string& spritePath);
  // The back button in the top-left corner; it also answers the device's back key.
  static common::UIButton* BackButton(engine::Transform* parent);
  // A transparent full-screen image that takes every touch (active).
  static engine::GameObject* BlockScreen(engine::Transform* parent);
  // A label in the rounded font, white with a dark outline when onColour.
  static engine::Text* Label(engine::RectTransform* rect, int fontSize, bool onColour,
                             engine::ETextAnchor alignment = engine::ETextAnchor::MiddleCenter);
  // The veil under parent: a black sheet (alpha 0 until faded in) with a soft rounded hole of holeSize and
  // corner radius (world units) centred at holeOffset from parent, large enough to cover the view wherever
  // parent is.
  static engine::SpriteRenderer* TutorialVeil(engine::Transform* parent, engine::Vector2 holeSize, float corner,
                                              engine::Vector2 holeOffset);
  // World position of a top-left based reference point (100 pixels per unit, view centred on 0).
  static engine::Vector3 WorldPoint(engine::Vector2 topLeftPoint);
};

}  // namespace tulvi::game::scenes
