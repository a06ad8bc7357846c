/*
 * Creates UI objects in two layers: the rectangle functions make a game object with a
 * RectTransform, and the picture, label and button functions add components to the object they are
 * handed. Calls therefore nest from the inside out: a rectangle, then an image on it, then
 * ButtonOn over the image. CaptionButton, Panel, Title and ExitButton are such nestings with art,
 * sizes and text styles filled in from shared constants.
 */
#include "game/scenes/kit/ui.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "game/common/back_key.h"
#include "game/common/ui_button.h"
#include "game/popup/text_size_fitter.h"

namespace tulvi::game::scenes::kit {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vector2;

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                    Vector2 position, Vector2 size) {
  RectTransform* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  // With both anchors on one point the parent's size adds nothing, so the size delta below is the
  // full width and height.
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot(pivot);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

RectTransform* Centred(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
  return Rect(name, parent, CENTRE, CENTRE, position, size);
}

RectTransform* Stretched(const std::string& name, Transform* parent, const engine::RectOffset& insets) {
  RectTransform* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->Stretch(insets.left, insets.bottom, insets.right, insets.top);
  return rect;
}

GameObject* Root(const std::string& name, Transform* parent) {
  return Stretched(name, parent)->GetGameObject();
}

RectTransform* FromTopLeft(const std::string& name, Transform* parent, Vector2 point, Vector2 size) {
  // Anchored positions count upwards and the point counts downwards, hence the sign: {1196, 74}
  // becomes {1196, -74} from the top-left anchor.
  return Rect(name, parent, TOP_LEFT, CENTRE, {point.x, -point.y}, size);
}

RectTransform* LayoutItem(const std::string& name, Transform* parent, Vector2 size) {
  GameObject* item = GameObject::Create(name, parent);
  auto* rect = item->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  auto* layout = item->AddComponent<engine::LayoutElement>();
  // The layout group above the item reads these preferred sizes; they repeat the size delta so
  // that both agree.
  layout->preferredWidth = size.x;
  layout->preferredHeight = size.y;
  return rect;
}

Image* Picture(RectTransform* rect, const std::string& path) {
  Image* image = rect->GetGameObject()->AddComponent<Image>();
  engine::SpritePtr sprite = engine::Resources::Load<engine::Sprite>(path);
  // One border above 0 is enough for slicing, which keeps the edges at their own size while the
  // middle stretches. The test has to come before SetSprite, which is given the sprite by move.
  if (sprite &&
      (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 || sprite->border.w > 0))
    image->type = Image::EType::Sliced;
  image->SetSprite(std::move(sprite));
  return image;
}

Image* Art(RectTransform* rect, engine::SpritePtr sprite, bool raycast) {
  Image* image = rect->GetGameObject()->AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->raycastTarget = raycast;
  return image;
}

Text* Label(RectTransform* rect, const std::string& text, const LabelStyle& style) {
  Text* label = rect->GetGameObject()->AddComponent<Text>();
  label->SetFontSize(style.fontSize);
  label->SetColor(style.color);
  label->SetText(text);
  label->alignment = style.alignment;
  label->fontStyle = style.bold ? Text::EFontStyle::Bold : Text::EFontStyle::Normal;
  label->raycastTarget = false;
  label->lineSpacing = 1.0f;
  // fontSize doubles as the upper limit of the best fit, so the text shrinks but does not grow
  // past its style.
  if (style.shrinkTo > 0) {
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = style.shrinkTo;
    label->resizeTextMaxSize = style.fontSize;
  }
  if (style.fitted) {
    // maxWidth is read only here, so it has no effect on a style that is not fitted.
    auto* fitter = rect->GetGameObject()->AddComponent<popup::TextSizeFitter>();
    fitter->maxWidth = style.maxWidth;
  }
  return label;
}

RectTransform* OutlinedLabel(const std::string& name, Transform* parent, const std::string& text,
                             int fontSize, const engine::Color& fill, float thickness, Vector2 position,
                             Vector2 size) {
  RectTransform* root = Centred(name, parent, position, size);
  // Each copy gets its own rectangle of the full size under root, so the offset shifts the letters
  // without changing their layout. Overflow both ways keeps large letters from being wrapped or
  // cut at that rectangle.
  auto label = [&](const std::string& part, Vector2 offset, const engine::Color& color) {
    Text* t =
        Label(Centred(part, root, offset, size), text, {.fontSize = fontSize, .color = color, .bold = true});
    t->horizontalOverflow = Text::EHorizontalOverflow::Overflow;
    t->verticalOverflow = Text::EVerticalOverflow::Overflow;
  };
  // The outline: copies around the letters in sixteen directions, the fill on top.
  constexpr int STEPS = 16;
  // One copy every 22.5 degrees: with a thickness of 4, copy 0 sits at {4, 0} and copy 4 at about
  // {0, 4}. The loop runs before the fill because later siblings draw on top.
  for (int i = 0; i < STEPS; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / STEPS;
    label("Outline" + std::to_string(i), {thickness * std::cos(angle), thickness * std::sin(angle)}, INK);
  }
  label("Fill", {0, 0}, fill);
  return root;
}

common::UIButton* ButtonOn(Image* face) {
  // Set here whatever the image had before, since Art leaves it off unless asked.
  face->raycastTarget = true;
  auto* button = face->GetGameObject()->AddComponent<common::UIButton>();
  button->scaleTarget = face;
  button->isBasedScale = true;
  return button;
}

common::UIButton* CaptionButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                                const std::string& art, const std::string& text, Text** caption) {
  RectTransform* rect = Centred(name, parent, position, size);
  common::UIButton* button = ButtonOn(Picture(rect, art));
  // The caption sits 7 units above the button's centre. Its fitter is capped at
  // BUTTON_LABEL_MAX_WIDTH, not at the button's own width.
  Text* label = Label(Centred("Text", rect, {0, 7}, {size.x, 44}), text,
                      {.fontSize = BUTTON_FONT_SIZE, .bold = true, .fitted = true, .maxWidth = BUTTON_LABEL_MAX_WIDTH});
  label->horizontalOverflow = Text::EHorizontalOverflow::Ellipsis;
  if (caption) *caption = label;
  return button;
}

Image* Panel(Transform* parent, Vector2 size) {
  return Picture(Centred("Background", parent, {0, 0}, size), PANEL_ART);
}

Text* Title(Transform* panel, const std::string& text) {
  // The pivot is on the title's top edge, so that edge stays in place and the rectangle grows
  // downwards if the text takes more height.
  return Label(Rect("Title", panel, TOP, TOP, {0, -67}, {TITLE_MAX_WIDTH, 50}), text,
               {.fontSize = TITLE_FONT_SIZE,
                .alignment = engine::ETextAnchor::UpperCenter,
                .bold = true,
                .fitted = true,
                .maxWidth = TITLE_MAX_WIDTH});
}

common::UIButton* ExitButton(Transform* panel) {
  // Anchored to the corner but pivoted on its own centre, so EXIT_OFFSET runs from the panel's
  // corner to the middle of the button.
  RectTransform* rect = Rect("ExitButton", panel, TOP_RIGHT, CENTRE, EXIT_OFFSET, {EXIT_SIZE, EXIT_SIZE});
  common::UIButton* button = ButtonOn(Picture(rect, EXIT_ART));
  // One close per opening, whether by tap or by the back key.
  button->once = true;
  rect->GetGameObject()->AddComponent<common::BackKey>();
  return button;
}

}  // namespace tulvi::game::scenes::kit
