/*
 * Shows a picture with one button, plus an exit button. New content goes directly to the widgets,
 * while ResetPadding places them together from Awake, then per Update if isUpdateRefresh is set.
 */
#include "game/popup/affiliate.h"

#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/picture_layout.h"
#include "game/popup/popup_layout.h"

namespace tulvi::game::popup {

void Affiliate::Awake() {
  ResetPadding();
}

void Affiliate::Update() {
  if (isUpdateRefresh) ResetPadding();
}

void Affiliate::ResetPadding() {
  PictureLayout::Apply(affiliateImage.Get(), PopupLayout::RectOf(confirmButton.Get()), confirmText.Get());
}

void Affiliate::SetSprite(engine::SpritePtr sprite) {
  PopupLayout::SetPicture(affiliateImage.Get(), sprite ? std::move(sprite) : placeholderSprite,
                          maxPictureSize);
}

void Affiliate::AddListenerButton1(PopupCallback callback) {
  AddCompletionListener(confirmButton.Get(), std::move(callback));
}

void Affiliate::SetButton1Text(const std::string& text) {
  // Does not lay out again itself: PictureLayout gets confirmText only through ResetPadding. With
  // a null reference the text is dropped, not kept.
  if (auto* t = confirmText.Get()) t->SetText(text);
}

void Affiliate::SetExitButton(PopupCallback callback) {
  AddCompletionListener(exitButton.Get(), std::move(callback));
}

}  // namespace tulvi::game::popup
