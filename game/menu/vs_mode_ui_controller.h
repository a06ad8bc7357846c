#pragma once
// VSModeUIController: the spot-the-difference mode screen. The child picks the single game (stages alone,
// a medal per category) or the versus race against an opponent character; each button shows its
// progress. The first visit points at the single-game button. Development builds carry a test panel that
// sets the opponent's strength and the versus win count.
#include <cstdint>

#include "engine/core/ref.h"
#include "game/menu/base_ui_controller.h"

namespace tulvi::engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
class SpriteRenderer;
class Text;
}  // namespace tulvi::engine

namespace tulvi::game::guide {
class HandGuideClick;
}

namespace tulvi::game::menu {

class VSModeUIController : public BaseUIController {
 public:
  static constexpr float TUTORIAL_DELAY = 0.5f;
  static constexpr float MASK_FADE_DURATION = 0.5f;
  static constexpr float MASK_ALPHA = 0.7f;
  static constexpr float LOADING_HOLD = 3.0f;

  engine::Ref<engine::GameObject> imgBlockScreen;
  engine::Ref<common::UIButton> btnSingleMode;
  engine::Ref<common::UIButton> btnVSMode;
  engine::Ref<engine::Text> txtSingleHeader;
  engine::Ref<engine::Text> txtVsHeader;
  engine::Ref<engine::Text> txtSingleCount;
  engine::Ref<engine::Text> txtVsCount;
  engine::Ref<engine::GameObject> objTutorial;
  engine::Ref<engine::SpriteRenderer> sprMaskBackground;
  engine::Ref<guide::HandGuideClick> handGuideClick;
  // The test panel (absent from release layouts).
  engine::Ref<engine::Dropdown> dropdown;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Button> button;

  // The back, single and versus buttons together.
  void SetButtonEnabled(bool enabled);
  // The opponent's step table index (test panel).
  void DropDownIndex(int index);
  // Stores the test panel's number as the versus win count.
  void SetStage();
  // A character index drawn uniformly among the others than exclude.
  static int DrawOpponent(int exclude);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnSingleCompleted();
  void OnSingleReleased();
  void OnVsReleased();
  void OnVsCompleted();
  void ShowBlockScreen(bool show);
  void RefreshCounts();
  engine::Task CTutorial();

  uint64_t _singleComplete = 0, _singleRelease = 0, _vsComplete = 0, _vsRelease = 0;
};

}  // namespace tulvi::game::menu
