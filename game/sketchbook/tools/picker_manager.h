#pragma once
// PickerManager: the seven tools and the picker panel beside them. Selecting a tool opens the panel
// with its picker (colours for positions 0..3, patterns for 4, stickers for 5, nothing for the eraser at
// 6) and an arrow pointing at the tool; tapping the selected tool again opens or closes the panel. Each
// tool remembers the swatch last chosen for it. Main thread.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace tulvi::engine

namespace tulvi::game::sketchbook {

class ColorIconGenerator;
class IconGenerator;
class TextureIconGenerator;
class ToolButton;

class PickerManager : public engine::Component {
 public:
  static constexpr int TOOL_COUNT = 7;
  static constexpr int PATTERN_POSITION = 4;
  static constexpr int STAMP_POSITION = 5;
  static constexpr int ERASER_POSITION = 6;
  static constexpr float FADE_DURATION = 0.4f;

  // The seven buttons in position order.
  std::vector<engine::Ref<ToolButton>> listToolBtn;
  // The panel (with its fade group) and the three pickers in it.
  engine::Ref<engine::CanvasGroup> objPickerRoot;
  engine::Ref<engine::GameObject> objColorPicker, objPatternPicker, objStampPicker;
  engine::Ref<engine::GameObject> objArrow;
  // Where the arrow points for each position.
  std::array<engine::Vector2, TOOL_COUNT> listArrowGizmo{};
  engine::Ref<ColorIconGenerator> colorGenerator;
  engine::Ref<TextureIconGenerator> patternGenerator, stampGenerator;

  void SetPickerStatus(int position);
  void SetBrushColorIndex(int brushIndex, int colorIndex);
  int BrushColorIndex(int position) const;
  // Fades the panel in when it is mostly hidden, else out (the pickers go inactive once it is out).
  void ShowRootAnimation();
  void SetToggleButtonEnable(bool isEnable);
  // Fades the panel out (a touch on the canvas).
  void HidePicker();
  bool IsPanelShown() const;
  // The selected tool's position, 0 when none is.
  int GetCurrentBrushPosition() const { return _curBtnPos < 0 ? 0 : _curBtnPos; }
  ToolButton* Button(int position) const;
  // Selects the first tool and opens its picker (the start of the scene, the end of the tutorial).
  void ResetInit();

  // What a picker chose, for the tool buttons' tips.
  void ReportColor(const engine::Color& color, int brushIndex);
  void ReportTexture(const engine::SpritePtr& swatch, int brushIndex);

 protected:
  void Start() override;

 private:
  engine::Task CStartPickers();
  void FadePanel(float alpha);
  void ShowPicker(engine::GameObject* picker);
  // The picker of a tool position (null for the eraser and for none).
  engine::GameObject* PickerFor(int position) const;
  IconGenerator* GeneratorFor(int position) const;

  int _curBtnPos = -1;
  std::array<int, TOOL_COUNT> _arrBrushColorIndex{};
  engine::CoroutineHandle _start;
};

}  // namespace tulvi::game::sketchbook
