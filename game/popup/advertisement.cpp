/*
 * Passes the popup's image, texts and buttons to shared layout and listener helpers. Setters write
 * straight into the widgets; placement is left to ResetPadding, run from Awake and again on every
 * Update while isUpdateRefresh is set.
 */
#include "game/popup/advertisement.h"

#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/picture_layout.h"
#include "game/popup/popup_layout.h"

namespace tulvi::game::popup {

void Advertisement::Awake() {
  ResetPadding();
}

void Advertisement::Update() {
  if (isUpdateRefresh) ResetPadding();
}

void Advertisement::ResetPadding() {
  PictureLayout::Apply(advertisementImage.Get(), PopupLayout::RectOf(confirmButton.Get()), confirmText.Get());
}

void Advertisement::SetPopUpTitle(const std::string& text) {
  if (auto* t = titleText.Get()) t->SetText(text);
}

void Advertisement::SetSprite(engine::SpritePtr sprite) {
  // The null test comes before the move. The fallback is copied rather than moved, so
  // placeholderSprite is still there for later calls.
  PopupLayout::SetPicture(advertisementImage.Get(), sprite ? std::move(sprite) : placeholderSprite,
                          maxPictureSize);
}

void Advertisement::AddListenerButton1(PopupCallback callback) {
  AddCompletionListener(confirmButton.Get(), std::move(callback));
}

void Advertisement::SetButton1Text(const std::string& text) {
  if (auto* t = confirmText.Get()) t->SetText(text);
}

void Advertisement::SetExitButton(PopupCallback callback) {
  AddCompletionListener(exitButton.Get(), std::move(callback));
}

}  // namespace tulvi::game::popup
