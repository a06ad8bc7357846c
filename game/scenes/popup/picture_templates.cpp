// Templates of the picture popups: Advertisement (another app, with a heading) and Affiliate (an event).
#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/advertisement.h"
#include "game/popup/affiliate.h"
#include "game/scenes/kit/ui.h"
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
  RectTransform* rect = kit::Centred("Picture", root, {0, 0}, {640, 400});
  Image* picture = rect->GetGameObject()->AddComponent<Image>();
  picture->preserveAspect = true;
  RectTransform* frameRect =
      kit::Stretched("Frame", rect, {.left = -MAT, .right = -MAT, .top = -MAT, .bottom = -MAT});
  Image* frame = kit::Picture(frameRect, kit::PANEL_ART);
  frame->fillCenter = false;
  frame->raycastTarget = false;
  *mat = frameRect;
  return picture;
}

// Anchored at the root's centre like the picture, so the layout's y puts it across the picture's bottom.
common::UIButton* ConfirmButton(Transform* root, Text** label) {
  return kit::CaptionButton("ConfirmButton", root, {0, -235}, {300, kit::BUTTON_HEIGHT}, kit::BUTTON_ART, "",
                            label);
}

}  // namespace

GameObject* BuildAdvertisement(Transform* parent) {
  GameObject* root = kit::Root("Advertisement", parent);
  auto* popup = root->AddComponent<popup::Advertisement>();
  Transform* mat = nullptr;
  Image* picture = Picture(root->GetTransform(), &mat);
  popup->advertisementImage = picture;
  popup->maxPictureSize = {900, 440};
  popup->placeholderSprite = engine::Resources::Load<engine::Sprite>(kit::PICTURE_PLACEHOLDER_ART);
  // The heading sits on a ribbon across the mat's top edge.
  RectTransform* ribbon = kit::Rect("Header", mat, kit::TOP, kit::CENTRE, {0, -8}, {440, 88});
  kit::Picture(ribbon, kit::RIBBON_ART)->raycastTarget = false;
  RectTransform* titleRect =
      kit::Stretched("Title", ribbon, {.left = 36, .right = 36, .top = 8, .bottom = 14});
  popup->titleText = kit::Label(
      titleRect, "", {.fontSize = 34, .color = engine::Color::White(), .bold = true, .shrinkTo = 18});
  Text* label = nullptr;
  popup->confirmButton = ConfirmButton(root->GetTransform(), &label);
  popup->confirmText = label;
  popup->exitButton = kit::ExitButton(mat);
  return root;
}

GameObject* BuildAffiliate(Transform* parent) {
  GameObject* root = kit::Root("Affiliate", parent);
  auto* popup = root->AddComponent<popup::Affiliate>();
  Transform* mat = nullptr;
  Image* picture = Picture(root->GetTransform(), &mat);
  popup->affiliateImage = picture;
  popup->maxPictureSize = {900, 460};
  popup->placeholderSprite = engine::Resources::Load<engine::Sprite>(kit::PICTURE_PLACEHOLDER_ART);
  Text* label = nullptr;
  popup->confirmButton = ConfirmButton(root->GetTransform(), &label);
  popup->confirmText = label;
  popup->exitButton = kit::ExitButton(mat);
  return root;
}

}  // namespace tulvi::game::scenes
