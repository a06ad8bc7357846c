/*
 * Creates the game objects and components that a popup is put together from. Rect and Stretched
 * each make a child object with a RectTransform; Picture and Label then add a graphic to such a
 * rectangle. Panel, Title, Button and ExitButton combine these steps with the constants of
 * PopupStyle. No state is kept between calls: a call adds new objects under the given parent and
 * hands back a pointer for the caller to wire up.
 */
#include "game/scenes/popup/parts.h"

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/back_key.h"
#include "game/common/ui_button.h"
#include "game/popup/text_size_fitter.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vector2;

RectTransform* PopupParts::Rect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                                Vector2 position, Vector2 size) {
  RectTransform* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  // Both anchors take the same point, so the size below is a fixed one and does not stretch with
  // the parent.
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot(pivot);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

RectTransform* PopupParts::Stretched(const std::string& name, Transform* parent) {
  RectTransform* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->Stretch();
  return rect;
}

GameObject* PopupParts::Root(const std::string& name, Transform* parent) {
  return Stretched(name, parent)->GetGameObject();
}

Image* PopupParts::Picture(RectTransform* rect, const std::string& spritePath) {
  Image* image = rect->GetGameObject()->AddComponent<Image>();
  engine::SpritePtr sprite = engine::Resources::Load<engine::Sprite>(spritePath);
  // One positive border side is enough to choose slicing. The null test comes first because the
  // border is read through the pointer; without a sprite the image keeps its default type.
  if (sprite &&
      (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 || sprite->border.w > 0))
    image->type = Image::EType::Sliced;
  // The pointer is moved away here, so the border check has to come before this line.
  image->SetSprite(std::move(sprite));
  return image;
}

Image* PopupParts::Panel(Transform* parent, Vector2 size) {
  return Picture(Rect("Background", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size), PANEL);
}

Text* PopupParts::Label(RectTransform* rect, const std::string& text, int fontSize,
                        const engine::Color& color, engine::ETextAnchor alignment, bool bold, bool fitted,
                        float maxWidth) {
  Text* label = rect->GetGameObject()->AddComponent<Text>();
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetText(text);
  label->alignment = alignment;
  label->fontStyle = bold ? Text::EFontStyle::Bold : Text::EFontStyle::Normal;
  // Text takes no touches, so a tap on a caption reaches the button behind it.
  label->raycastTarget = false;
  label->lineSpacing = 1.0f;
  // maxWidth has an effect only together with fitted; otherwise the rectangle keeps the size it
  // was created with.
  if (fitted) {
    auto* fitter = rect->GetGameObject()->AddComponent<popup::TextSizeFitter>();
    fitter->maxWidth = maxWidth;
  }
  return label;
}

Text* PopupParts::Title(Transform* panel, const std::string& placeholder) {
  // Anchor and pivot are both at the top centre, so a title that wraps grows downwards and its top
  // edge stays put.
  RectTransform* rect =
      Rect("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -67}, {PopupStyle::TITLE_MAX_WIDTH, 50});
  return Label(rect, placeholder, PopupStyle::TITLE_FONT_SIZE, PopupStyle::INK,
               engine::ETextAnchor::UpperCenter, true, true, PopupStyle::TITLE_MAX_WIDTH);
}

common::UIButton* PopupParts::Button(const std::string& name, Transform* parent, Vector2 position,
                                     Vector2 size, const std::string& spritePath, const std::string& caption,
                                     Text** label) {
  RectTransform* rect = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  Image* image = Picture(rect, spritePath);
  auto* button = rect->GetGameObject()->AddComponent<common::UIButton>();
  button->scaleTarget = image;
  // Laid-out buttons change size, so the press animation scales instead.
  button->isBasedScale = true;
  // The caption starts as wide as the button and sits 7 units above its centre; the fitter then
  // resizes it to the text.
  RectTransform* labelRect = Rect("Text", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 7}, {size.x, 44});
  Text* text = Label(labelRect, caption, PopupStyle::BUTTON_FONT_SIZE, PopupStyle::INK,
                     engine::ETextAnchor::MiddleCenter, true, true, PopupStyle::BUTTON_LABEL_MAX_WIDTH);
  text->horizontalOverflow = Text::EHorizontalOverflow::Ellipsis;
  // Callers that do not need the caption may pass null.
  if (label) *label = text;
  return button;
}

common::UIButton* PopupParts::ExitButton(Transform* panel) {
  // The pivot is the button's centre, so EXIT_OFFSET places the centre: 26 units inside the corner
  // with a half size of 48 leaves 22 units sticking out past the panel's top and right edges.
  RectTransform* rect = Rect("ExitButton", panel, {1, 1}, {0.5f, 0.5f}, PopupStyle::EXIT_OFFSET,
                             {PopupStyle::EXIT_SIZE, PopupStyle::EXIT_SIZE});
  Image* image = Picture(rect, EXIT);
  auto* button = rect->GetGameObject()->AddComponent<common::UIButton>();
  button->scaleTarget = image;
  button->isBasedScale = true;
  // One close per opening, whether by tap or by the back key.
  button->once = true;
  rect->GetGameObject()->AddComponent<common::BackKey>();
  return button;
}

}  // namespace tulvi::game::scenes
