/*
 * Keeps one tool selected and one picker panel in step with it. Tool buttons call back into
 * SetPickerStatus, which swaps the picker, restores the swatch remembered for that tool, moves the
 * arrow and hands over to the fade. The panel's alpha doubles as its open or closed state: above
 * 0.5 counts as open. FadePanel reads the current position to choose the picker, so that position
 * has to be set before a fade in starts.
 */
#include "game/sketchbook/tools/picker_manager.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/common/game_data.h"
#include "game/sketchbook/tools/color_icon_generator.h"
#include "game/sketchbook/tools/texture_icon_generator.h"
#include "game/sketchbook/tools/texture_tool_button.h"

namespace tulvi::game::sketchbook {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

}  // namespace

void PickerManager::Start() {
  // Buttons past the seventh get no action, and a missing button leaves its tool at swatch 0.
  for (int i = 0; i < static_cast<int>(listToolBtn.size()) && i < TOOL_COUNT; ++i) {
    ToolButton* button = listToolBtn[i].Get();
    if (!button) continue;
    _arrBrushColorIndex[i] = button->defaultColorPosition;
    button->toolButtonAction = [this](int position) { SetPickerStatus(position); };
  }
  for (int i = 0; i < TOOL_COUNT; ++i) {
    if (IconGenerator* generator = GeneratorFor(i)) generator->ShowOnTool(i, _arrBrushColorIndex[i]);
  }
  if (engine::CanvasGroup* panel = objPickerRoot.Get()) panel->alpha = 0;
  ShowPicker(nullptr);
  SetActive(objArrow, false);
  if (!common::GameData::IsSketchbookTutorial()) ResetInit();
}

ToolButton* PickerManager::Button(int position) const {
  return position >= 0 && position < static_cast<int>(listToolBtn.size()) ? listToolBtn[position].Get()
                                                                          : nullptr;
}

void PickerManager::ResetInit() {
  // Stopping the earlier run keeps two start sequences from interleaving when this is called again
  // during the waits.
  _start.Stop();
  _start = StartCoroutine(CStartPickers());
}

engine::Task PickerManager::CStartPickers() {
  co_await engine::WaitForNextFrame();
  _curBtnPos = -1;
  for (int i = 0; i < TOOL_COUNT; ++i) {
    if (ToolButton* b = Button(i)) b->SetSelected(false);
  }
  if (ToolButton* first = Button(0)) first->SetSelected(true);
  _curBtnPos = 0;
  co_await engine::WaitForNextFrame();
  ShowPicker(PickerFor(0));
  if (ColorIconGenerator* colours = colorGenerator.Get()) {
    colours->SetPickerItem(0, _arrBrushColorIndex[0]);
    if (ToolButton* first = Button(0)) colours->SetTwinKleColor(first->UseTwinkle());
  }
  if (engine::GameObject* arrow = objArrow.Get()) {
    arrow->SetActive(true);
    if (auto* rect = arrow->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(listArrowGizmo[0]);
  }
  co_await engine::WaitForSeconds(0.5f);
  // Fades in directly rather than through the toggle, so the panel opens whatever its alpha is by
  // now.
  FadePanel(1);
}

engine::GameObject* PickerManager::PickerFor(int position) const {
  if (position < 0 || position == ERASER_POSITION) return nullptr;
  if (position == PATTERN_POSITION) return objPatternPicker.Get();
  if (position == STAMP_POSITION) return objStampPicker.Get();
  return objColorPicker.Get();
}

IconGenerator* PickerManager::GeneratorFor(int position) const {
  if (position < 0 || position == ERASER_POSITION) return nullptr;
  if (position == PATTERN_POSITION) return patternGenerator.Get();
  if (position == STAMP_POSITION) return stampGenerator.Get();
  return colorGenerator.Get();
}

// Activates the given picker and deactivates the other two; null hides all three.
void PickerManager::ShowPicker(engine::GameObject* picker) {
  for (const engine::Ref<engine::GameObject>* p : {&objColorPicker, &objPatternPicker, &objStampPicker})
    SetActive(*p, p->Get() == picker && picker);
}

void PickerManager::SetPickerStatus(int position) {
  if (position < 0 || position >= TOOL_COUNT) return;
  engine::CanvasGroup* panel = objPickerRoot.Get();
  // A new tool starts from alpha 0, so the toggle at the end sees a closed panel and opens it. A
  // second tap on the same tool keeps its alpha: at 1 the toggle closes the panel, at 0 it opens
  // it. The eraser has no picker, so it forces 0 on each tap.
  if (panel && (position == ERASER_POSITION || position != _curBtnPos)) {
    // A running fade would go on writing alpha over the 0 set next.
    engine::TweenManager::Default().KillTarget(panel);
    panel->alpha = 0;
  }
  ToolButton* button = Button(position);
  engine::GameObject* picker = PickerFor(position);
  ShowPicker(picker);
  if (position == PATTERN_POSITION) {
    if (TextureIconGenerator* g = patternGenerator.Get())
      g->SetPickerItem(position, _arrBrushColorIndex[position]);
  } else if (position == STAMP_POSITION) {
    if (TextureIconGenerator* g = stampGenerator.Get())
      g->SetPickerItem(position, _arrBrushColorIndex[position]);
  } else if (position != ERASER_POSITION) {
    if (ColorIconGenerator* g = colorGenerator.Get()) {
      g->SetPickerItem(position, _arrBrushColorIndex[position]);
      g->SetTwinKleColor(button && button->UseTwinkle());
    }
  }
  for (int i = 0; i < TOOL_COUNT; ++i) {
    if (ToolButton* other = Button(i); other && i != position) other->SetSelected(false);
  }
  // Set before the toggle below, because the fade in activates the picker of this position.
  _curBtnPos = position;
  if (button) button->SetSelected(true);
  if (position == ERASER_POSITION) {
    SetActive(objArrow, false);
    return;
  }
  if (engine::GameObject* arrow = objArrow.Get()) {
    arrow->SetActive(picker != nullptr);
    if (auto* rect = arrow->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(listArrowGizmo[position]);
  }
  ShowRootAnimation();
}

void PickerManager::SetBrushColorIndex(int brushIndex, int colorIndex) {
  if (brushIndex >= 0 && brushIndex < TOOL_COUNT) _arrBrushColorIndex[brushIndex] = colorIndex;
}

int PickerManager::BrushColorIndex(int position) const {
  return position >= 0 && position < TOOL_COUNT ? _arrBrushColorIndex[position] : 0;
}

bool PickerManager::IsPanelShown() const {
  const engine::CanvasGroup* panel = objPickerRoot.Get();
  return panel && panel->alpha > 0.5f;
}

void PickerManager::ShowRootAnimation() {
  engine::CanvasGroup* panel = objPickerRoot.Get();
  if (!panel) return;
  // Decided by the alpha of this moment, even in mid-fade: at 0.3 the panel fades in, at 0.7 it
  // fades out.
  FadePanel(panel->alpha <= 0.5f ? 1.0f : 0.0f);
}

void PickerManager::HidePicker() {
  // A panel at or below half alpha is left to whatever fade it is in.
  if (IsPanelShown()) FadePanel(0);
}

void PickerManager::FadePanel(float alpha) {
  engine::CanvasGroup* panel = objPickerRoot.Get();
  if (!panel) return;
  engine::TweenManager::Default().KillTarget(panel);
  // Switched as the fade begins, so a closing panel lets touches through while it is still
  // visible.
  panel->blocksRaycasts = alpha > 0;
  // A completed fade out has deactivated the pickers, so the current one is activated again before
  // it becomes visible.
  if (alpha > 0) ShowPicker(PickerFor(_curBtnPos));
  engine::Ref<PickerManager> self(this);
  // The tween holds a reference it checks on completion, since the manager may be gone by then.
  // Pickers are deactivated only after a fade out, which keeps them visible until it ends.
  engine::DOFade(*panel, alpha, FADE_DURATION).OnComplete([self, alpha] {
    PickerManager* manager = self.Get();
    if (manager && alpha == 0) manager->ShowPicker(nullptr);
  });
}

void PickerManager::SetToggleButtonEnable(bool isEnable) {
  for (const engine::Ref<ToolButton>& b : listToolBtn) {
    if (ToolButton* button = b.Get()) button->SetToggleEnable(isEnable);
  }
}

void PickerManager::ReportColor(const engine::Color& color, int brushIndex) {
  for (const engine::Ref<ToolButton>& b : listToolBtn) {
    // Other kinds of button, and empty entries, fail the cast and are passed over; each texture
    // button receives the brush index along with the colour.
    if (auto* button = dynamic_cast<TextureToolButton*>(b.Get())) button->GetBrushColor(color, brushIndex);
  }
}

void PickerManager::ReportTexture(const engine::SpritePtr& swatch, int brushIndex) {
  for (const engine::Ref<ToolButton>& b : listToolBtn) {
    if (auto* button = dynamic_cast<TextureToolButton*>(b.Get())) button->GetBrushTexture(swatch, brushIndex);
  }
}

}  // namespace tulvi::game::sketchbook
