#pragma once
// The parts of the spot-the-difference scene: the header of each mode, the in-scene popups, the versus
// introduction, the count-down and the tutorial overlay. Each builder makes its objects under parent and
// returns the component the game controller is given. UI parts are laid out with the scene kit on the
// scene's canvases (canvas units of the 1280 x 720 reference view); world parts use world units (100
// pixels each).
#include <array>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tulvi::engine {
class GameObject;
class Text;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::common {
class UIButton;
}

namespace tulvi::game::wrongpicture {
class HintButtonController;
class IconVsGauge;
class PopUpMedal;
class PopUpNext;
class PopUpVsEnd;
class PopupHint;
class StarController;
class VsDisplay;
class WrongTutorialController;
}  // namespace tulvi::game::wrongpicture

namespace tulvi::game::scenes {

// Colours and measures of this scene beyond the kit's.
struct WrongPicStyle {
  static constexpr engine::Color CORAL{1.0f, 0x5A / 255.0f, 0x5F / 255.0f, 1};
  static constexpr engine::Color SKY{0x5E / 255.0f, 0xC8 / 255.0f, 0xF2 / 255.0f, 1};
  static constexpr engine::Color DIM{0.11f, 0.07f, 0.04f, 0.55f};
  // Centre line of the header, from the top edge.
  static constexpr float HEADER_Y = -62;
  static constexpr float HEADER_HEIGHT = 124;
};

struct HeaderParts {
  engine::Ref<engine::GameObject> header;
  engine::Ref<common::UIButton> backButton;
};
// The header bar and the back button (also the device back key).
HeaderParts BuildHeaderBar(engine::Transform* canvas);

struct SingleHeaderParts {
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Text> level;
  engine::Ref<wrongpicture::StarController> stars;
  engine::Ref<wrongpicture::HintButtonController> hint;
  engine::Ref<common::UIButton> hintButton;
};
SingleHeaderParts BuildSingleHeader(engine::Transform* canvas);

struct VsHeaderParts {
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Text> stage;
  engine::Ref<wrongpicture::IconVsGauge> user;
  engine::Ref<wrongpicture::IconVsGauge> ai;
};
VsHeaderParts BuildVsHeader(engine::Transform* canvas);

wrongpicture::PopUpNext* BuildPopUpNext(engine::Transform* canvas);
wrongpicture::PopUpMedal* BuildPopUpMedal(engine::Transform* canvas);
wrongpicture::PopupHint* BuildPopupHint(engine::Transform* canvas);
wrongpicture::PopUpVsEnd* BuildPopUpVsEnd(engine::Transform* canvas);
// The versus count-down (3, 2, 1 and a star) on a canvas; its animation ends with AnimationEventTrigger.
// Built hidden.
engine::GameObject* BuildCountDown(engine::Transform* canvas);
// The versus introduction in the world, in front of a dim sheet; built hidden.
wrongpicture::VsDisplay* BuildVsDisplay(engine::Transform* parent);
// The veil with its hole, the arrow and the tapping hand.
wrongpicture::WrongTutorialController* BuildTutorial(engine::Transform* parent);

}  // namespace tulvi::game::scenes
