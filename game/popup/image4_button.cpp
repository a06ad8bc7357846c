/*
 * Makes a set of image buttons act as a single choice: a completed click marks that entry, clears
 * the marks of the others and passes its index to onClickButton.
 */
#include "game/popup/image4_button.h"

#include "game/common/ui_button.h"

namespace tulvi::game::popup {

namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
  if (engine::Image* i = image.Get()) i->GetGameObject()->SetActive(shown);
}

}  // namespace

void Image4Button::Start() {
  PopupBase::Start();
  // The index is captured by value, as the listener outlives the loop; entries without a button
  // are skipped but keep their index.
  for (int i = 0; i < static_cast<int>(imageButtons.size()); ++i)
    if (common::UIButton* button = imageButtons[i].button.Get())
      button->onComplete.AddListener(this, [this, i] { OnClickImageButton(i); });
}

void Image4Button::OnClickImageButton(int index) {
  for (int i = 0; i < static_cast<int>(imageButtons.size()); ++i) {
    Show(imageButtons[i].dim, i == index);
    Show(imageButtons[i].check, i == index);
  }
  // Runs after the marks are updated, so the callback finds the new choice already shown.
  if (onClickButton) onClickButton(index);
}

void Image4Button::SetExitButton(PopupCallback callback) {
  AddCompletionListener(exitButton.Get(), std::move(callback));
}

}  // namespace tulvi::game::popup
