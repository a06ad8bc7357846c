/*
 * Shows a row of stars that fill up to the pressed one and reports the choice on release as a
 * zero-based index. A press stores the index in _curSelectedStarIndex and repaints the row; the
 * release passes that stored index to onClickStar. Both star pictures should be set before the
 * first press, since each repaint draws from them.
 */
#include "game/popup/review_star.h"

#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/popup_layout.h"

namespace tulvi::game::popup {

namespace {

engine::Image* StarImage(common::UIButton* star) {
  return star ? star->GetGameObject()->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void ReviewStar::Awake() {
  for (int i = 0; i < static_cast<int>(startButtons.size()); ++i) {
    common::UIButton* star = startButtons[i].Get();
    if (!star) continue;
    star->activeSize = 1;
    // The index is captured by value, so each star keeps its own: pressing the third stores 2. A
    // missing button is skipped without shifting the numbers of the others.
    star->onPress.AddListener(this, [this, i] {
      _curSelectedStarIndex = i;
      UpdateStarImage(i);
    });
    star->onRelease.AddListener(this, [this] { onClickStar.Invoke(_curSelectedStarIndex); });
  }
}

// Laid out from the first frame on.
void ReviewStar::Update() {
  if (isUpdateRefresh) ResetPadding();
}

void ReviewStar::ResetPadding() {
  auto* title = PopupLayout::RectOf(titleText.Get());
  const engine::Vector2 t = PopupLayout::MeasuredSize(title);
  const engine::Vector2 stars = PopupLayout::MeasuredSize(starsRectTr.Get());
  // The height adds 67 above the title, 42 between title and stars and 68 below them. A title 50
  // high over stars of 500x100 gives a 760x327 panel.
  PopupLayout::SetSize(PopupLayout::RectOf(backgroundImage.Get()),
                       {stars.x + 260, t.y + 67 + 42 + stars.y + 68});
  PopupLayout::SetY(title, -67);
}

void ReviewStar::SetTitleText(const std::string& text) {
  if (auto* t = titleText.Get()) t->SetText(text);
}

void ReviewStar::SetExitButton(PopupCallback callback) {
  AddCompletionListener(exitButton.Get(), std::move(callback));
}

// Only stores the picture; it becomes visible at the next repaint.
void ReviewStar::SetColorStarSprite(engine::SpritePtr sprite) {
  _colorStarSprite = std::move(sprite);
}

void ReviewStar::SetEmptyStarSpirte(engine::SpritePtr sprite) {
  for (auto& star : startButtons)
    if (engine::Image* image = StarImage(star.Get())) image->SetSprite(sprite);
  // Has to be stored before UpdateStarImage(-1), which paints from this field and would otherwise
  // bring back the previous empty picture. Setting it also clears the current choice.
  _emptyStarSprite = std::move(sprite);
  _curSelectedStarIndex = -1;
  UpdateStarImage(-1);
}

void ReviewStar::AddListenerStar(std::function<void(int)> callback) {
  if (callback) onClickStar.AddListener(std::move(callback));
}

// An endIndex of 2 colours stars 0, 1 and 2 and empties the rest; -1 empties the whole row.
void ReviewStar::UpdateStarImage(int endIndex) {
  for (int k = 0; k < static_cast<int>(startButtons.size()); ++k)
    if (engine::Image* image = StarImage(startButtons[k].Get()))
      image->SetSprite(endIndex != -1 && k <= endIndex ? _colorStarSprite : _emptyStarSprite);
}

}  // namespace tulvi::game::popup
