#pragma once
// IconGenerator: a picker's swatches in a scroll list, two staggered columns (swatch i at x colorX[i % 2],
// half a row below swatch i - 1). Choosing one writes it into the tool settings and tells the picker
// manager and the tool buttons. The colour, pattern and sticker pickers derive from it. Main thread.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tulvi::engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::sketchbook {

class LineConfig;
class PickerIcon;
class PickerManager;

class IconGenerator : public engine::Component {
 public:
  static constexpr const char* SELECT_SOUND = "eff_select_01";

  engine::Ref<LineConfig> lineConfig;
  engine::Ref<PickerManager> pickerManager;
  // Where the swatches go, and the list that scrolls them.
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::ScrollRect> scrollView;
  // Builds swatch index under parent (the scene's swatch template); the generator names and places it.
  std::function<PickerIcon*(engine::Transform* parent, int index)> swatchTemplate;
  engine::Vector2 colorX{-36, 36};
  float colorYPadding = -42;
  float swatchHeight = 84;
  float contentWidth = 145;

  // Makes the swatches (once) and scrolls to the top.
  void MakePickers();
  // Chooses swatch index for the tool at brushIndex without a sound (a tool was selected).
  void SetPickerItem(int brushIndex, int index);
  // Shows swatch index on the tool at brushIndex (its tip) without choosing it.
  void ShowOnTool(int brushIndex, int index);
  // A swatch was tapped (isOn) or let go.
  void OnChangeToggle(int index, bool isOn);

  int Count() const { return ItemCount(); }
  int SelectedIndex() const { return _selected; }
  PickerIcon* Icon(int index) const;

 protected:
  void Start() override;
  virtual int ItemCount() const = 0;
  // The look of swatch index.
  virtual void Decorate(PickerIcon& icon, int index) = 0;
  // Writes swatch index into the tool settings.
  virtual void Apply(int index) = 0;
  // Tells the tool buttons what swatch index looks like.
  virtual void Report(int brushIndex, int index) = 0;

  int _currentBrushIndex = 0;

 private:
  void Choose(int index, bool withSound);

  std::vector<engine::Ref<PickerIcon>> _arrIcons;
  int _selected = -1;
};

}  // namespace tulvi::game::sketchbook
