/*
 * Builds the parts that menu screens place on top of their own layout. The back button and the
 * touch block are made on the caller's canvas, while the veil is a world sprite under any
 * transform. Its picture is computed texel by texel on each call, since the hole's size and corner
 * are baked into the texture; moving the parent moves the hole, but resizing it takes a new veil.
 */
#include "game/scenes/menu/scene_parts.h"

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/back_key.h"
#include "game/common/ui_button.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

// The veil's picture: twice the view in each direction at 40 texels per unit, enough for a soft edge.
constexpr int VEIL_TEXELS_X = 1024, VEIL_TEXELS_Y = 576;
// At this scale the picture is 1024 / 40 = 25.6 by 576 / 40 = 14.4 world units, and the feather of
// 3 texels is 0.075 units wide.
constexpr float VEIL_PIXELS_PER_UNIT = 40;
constexpr float VEIL_FEATHER_TEXELS = 3;

}  // namespace

common::UIButton* BuildBackButton(Transform* canvas) {
  constexpr Vector2 SIZE{MenuStyle::HEADER_BUTTON_SIZE, MenuStyle::HEADER_BUTTON_SIZE};
  common::UIButton* button =
      kit::ButtonOn(kit::Picture(kit::FromTopLeft("BtnBack", canvas, {78, 70}, SIZE), kit::BACK_ART));
  button->GetGameObject()->AddComponent<common::BackKey>();
  return button;
}

GameObject* BuildBlockScreen(Transform* canvas) {
  RectTransform* rect = kit::Stretched("ImgBlockScreen", canvas);
  auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
  image->SetColor({0, 0, 0, 0});
  image->raycastTarget = true;
  return rect->GetGameObject();
}

engine::SpriteRenderer* BuildTutorialVeil(Transform* parent, Vector2 holeSize, float cornerRadius,
                                          Vector2 holeOffset) {
  // A rounded-rectangle hole at the picture's centre, soft at its edge; black elsewhere.
  auto texture = std::make_shared<engine::Texture2D>(VEIL_TEXELS_X, VEIL_TEXELS_Y);
  texture->name = "tutorial_veil";
  // Half the hole in texels: a hole of 3.96 by 4.32 units gives 79.2 and 86.4.
  const float hx = holeSize.x * 0.5f * VEIL_PIXELS_PER_UNIT, hy = holeSize.y * 0.5f * VEIL_PIXELS_PER_UNIT;
  // The corner can't exceed the shorter half side, otherwise the rounding would be larger than the
  // hole itself.
  const float corner = std::min(std::min(hx, hy), cornerRadius * VEIL_PIXELS_PER_UNIT);
  for (int y = 0; y < VEIL_TEXELS_Y; ++y) {
    for (int x = 0; x < VEIL_TEXELS_X; ++x) {
      // Measured from the picture's centre to the texel's centre; the absolute value lets one
      // quadrant's formula serve all four.
      const float px = std::abs(x + 0.5f - VEIL_TEXELS_X / 2.0f), py = std::abs(y + 0.5f - VEIL_TEXELS_Y / 2.0f);
      const float qx = std::max(px - hx + corner, 0.0f), qy = std::max(py - hy + corner, 0.0f);
      // Signed distance to the rounded edge, negative inside the hole. With halves 79.2 and 86.4
      // and a corner of 20, the middle gives about -78.7 and a point 79.2 to the side gives 0.
      const float outside = std::sqrt(qx * qx + qy * qy) + std::min(std::max(px - hx + corner, py - hy + corner), 0.0f) - corner;
      // Centres the soft band on the edge: a distance of -1.5 texels is clear, 0 is half black and
      // 1.5 is fully black.
      const float alpha = std::clamp(outside / VEIL_FEATHER_TEXELS + 0.5f, 0.0f, 1.0f);
      texture->SetPixel(x, y, {0, 0, 0, engine::Color32::ToByte(alpha)});
    }
  }
  texture->Apply();
  GameObject* veil = GameObject::Create("SprMaskBackground", parent);
  veil->GetTransform()->SetLocalPosition({holeOffset.x, holeOffset.y, 0});
  auto* renderer = veil->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::Sprite::Create(texture, {0, 0, float(VEIL_TEXELS_X), float(VEIL_TEXELS_Y)}, {0.5f, 0.5f},
                                             VEIL_PIXELS_PER_UNIT));
  renderer->SetColor({1, 1, 1, 0});
  renderer->SetSortingLayerName("UI");
  renderer->SetSortingOrder(MenuStyle::VEIL_ORDER);
  return renderer;
}

}  // namespace tulvi::game::scenes
