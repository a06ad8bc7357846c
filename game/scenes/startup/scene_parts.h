#pragma once
// Pieces the start-up scenes share: the main camera (letterboxed to the reference view), the event
// system, a camera canvas of the 1280 x 720 reference view, and labels in the game's rounded font with a
// thick outline, as the title art draws its letters.
#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace tulvi::engine {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::scenes {

struct StartupStyle {
  static constexpr engine::Color OUTLINE{0x4A / 255.0f, 0x2E / 255.0f, 0x1F / 255.0f, 1};
  static constexpr engine::Color CREAM{0xFF / 255.0f, 0xF6 / 255.0f, 0xE5 / 255.0f, 1};
  static constexpr engine::Color SUNSHINE{0xFF / 255.0f, 0xC9 / 255.0f, 0x3C / 255.0f, 1};
  static constexpr engine::Color ORANGE{0xFF / 255.0f, 0x8A / 255.0f, 0x3D / 255.0f, 1};
  // The splash sky at its top, behind the letterbox-free part of wide screens.
  static constexpr engine::Color SKY{0xFF / 255.0f, 0x9E / 255.0f, 0x7A / 255.0f, 1};
};

class StartupSceneParts {
 public:
  StartupSceneParts() = delete;

  // "Main Camera", tagged, orthographic (3.6 units half-height), with CameraScaler.
  static engine::Camera* MainCamera(const engine::Color& background);
  static void EventSystem();
  // A camera canvas scaled from the reference view, drawn on the "UI" sorting layer.
  static engine::Canvas* Canvas(const std::string& name, engine::Camera* camera, int sortingOrder);
  // A rectangle under parent anchored at its centre.
  static engine::RectTransform* Rect(const std::string& name, engine::Transform* parent,
                                     engine::Vector2 position, engine::Vector2 size);
  // A centred label of the rounded bold font with an outline thickness canvas units wide around it.
  static engine::RectTransform* OutlinedLabel(const std::string& name, engine::Transform* parent,
                                              const std::string& text, int fontSize,
                                              const engine::Color& fill, float thickness,
                                              engine::Vector2 position, engine::Vector2 size);
};

}  // namespace tulvi::game::scenes
