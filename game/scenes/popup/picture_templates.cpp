// Templates of the picture popups: Advertisement (another app, with a heading) and Affiliate (an event).
#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/advertisement.h"
#include "game/popup/affiliate.h"
#include "game/scenes/popup/parts.h"
#include "game/scenes/popup/templates.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;

namespace {

// The cream mat around the picture: the panel's border band lies just outside the picture.
constexpr float MAT = 60;

// The picture, centred at its own size, under a mat whose border band frames it; the mat (and what sits
// on it) follows the picture's size.
Image* Picture(Transform* root, Transform** mat) {
  RectTransform* rect = PopupParts::Rect("Picture", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 400});
  Image* picture = rect->GetGameObject()->AddComponent<Image>();
  picture->preserveAspect = true;
  RectTransform* frameRect = PopupParts::Stretched("Frame", rect);
  frameRect->SetOffsetMin({-MAT, -MAT});
  frameRect->SetOffsetMax({MAT, MAT});
  Image* frame = PopupParts::Picture(frameRect, PopupParts::PANEL);
  frame->fillCenter = false;
  frame->raycastTarget = false;
  *mat = frameRect;
  return picture;
}

// Anchored at the root's centre like the picture, so the layout's y puts it across the picture's bottom.
common::UIButton* ConfirmButton(Transform* root, Text** label) {
  return PopupParts::Button("ConfirmButton", root, {0, -235}, {300, PopupStyle::BUTTON_HEIGHT},
                            PopupParts::BUTTON, "", label);
}

}  // namespace

GameObject* BuildAdvertisement(Transform* parent) {
  GameObject* root = PopupParts::Root("Advertisement", parent);
  auto* popup = root->AddComponent<popup::Advertisement>();
  Transform* mat = nullptr;
  Image* picture = Picture(root->GetTransform(), &mat);
  popup->advertisementImage = picture;
  popup->maxPictureSize = {900, 440};
  popup->placeholderSprite = engine::Resources::Load<engine::Sprite>(PopupParts::PICTURE_PLACEHOLDER);
  // The heading sits on a ribbon across the mat's top edge.
  RectTransform* ribbon = PopupParts::Rect("Header", mat, {0.5f, 1}, {0.5f, 0.5f}, {0, -8}, {440, 88});
  PopupParts::Picture(ribbon, PopupParts::HEADER)->raycastTarget = false;
  RectTransform* titleRect = PopupParts::Stretched("Title", ribbon);
  titleRect->SetOffsetMin({36, 14});
  titleRect->SetOffsetMax({-36, -8});
  Text* title = PopupParts::Label(titleRect, "", 34, engine::Color::White(),
                                  engine::ETextAnchor::MiddleCenter, true, false);
  title->resizeTextForBestFit = true;
  title->resizeTextMinSize = 18;
  title->resizeTextMaxSize = 34;
  popup->titleText = title;
  Text* label = nullptr;
  popup->confirmButton = ConfirmButton(root->GetTransform(), &label);
  popup->confirmText = label;
  popup->exitButton = PopupParts::ExitButton(mat);
  return root;
}

GameObject* BuildAffiliate(Transform* parent) {
  GameObject* root = PopupParts::Root("Affiliate", parent);
  auto* popup = root->AddComponent<popup::Affiliate>();
  Transform* mat = nullptr;
  Image* picture = Picture(root->GetTransform(), &mat);
  popup->affiliateImage = picture;
  popup->maxPictureSize = {900, 460};
  popup->placeholderSprite = engine::Resources::Load<engine::Sprite>(PopupParts::PICTURE_PLACEHOLDER);
  Text* label = nullptr;
  popup->confirmButton = ConfirmButton(root->GetTransform(), &label);
  popup->confirmText = label;
  popup->exitButton = PopupParts::ExitButton(mat);
  return root;
}

}  // namespace tulvi::game::scenes
