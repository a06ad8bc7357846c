#pragma once
// Image: a sprite drawn in the rectangle, tinted by the graphic's colour.
//   Simple  the sprite stretched over the rectangle (or fitted inside it with preserveAspect);
//   Sliced  nine-slice: the sprite's border (Sprite::border, texels) keeps its size at the corners and
//           edges while the middle stretches, for panels that grow around their content;
//   Filled  part of the sprite by fillAmount 0..1: horizontal or vertical from an edge, or radial (a
//           sweep around the centre or a corner), for progress bars and arc fills.
// Without a sprite the rectangle is filled with the colour.
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace tulvi::engine {

class Image : public Graphic, public ILayoutElement, public ISpriteTarget {
 public:
  enum class EType { Simple, Sliced, Filled };
  enum class EFillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner
  // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180: the edge 0 bottom, 1 left, 2 top,
  // 3 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  EType type = EType::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  EFillMethod fillMethod = EFillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Texels with alpha below this are passed through by pointers (0: the whole rectangle is hit).
  float alphaHitTestMinimumThreshold = 0;

  const SpritePtr& GetSprite() const { return _sprite; }
  // Safe at any time (frame animations set it every frame); null draws the plain colour.
  void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);

  // Resizes the rectangle to the sprite's size in pixels.
  void SetNativeSize();

  // The sprite's size in canvas units (pixels at 100 pixels per unit), or zero without a sprite.
  Vector2 SpritePixelSize() const;

  void SetAnimatedSprite(SpritePtr sprite) override { SetSprite(std::move(sprite)); }
  SpritePtr AnimatedSprite() const override { return _sprite; }
  void SetAnimatedColor(const Color& color) override { SetColor(color); }
  Color AnimatedColor() const override { return GetColor(); }
  int SpriteTargetRank() const override { return 2; }

  bool IsRaycastLocationValid(const Vector3& world) const override;
  void PopulateMesh(UIMesh& mesh) override;
  std::shared_ptr<const Texture> MainTexture() const override;

  float PreferredWidth() const override { return SpritePixelSize().x; }
  float PreferredHeight() const override { return SpritePixelSize().y; }
  float MinWidth() const override { return 0; }
  float MinHeight() const override { return 0; }

 private:
  void SimpleMesh(UIMesh& mesh, Rect r, Color32 c) const;
  void SlicedMesh(UIMesh& mesh, Rect r, Color32 c) const;
  void FilledMesh(UIMesh& mesh, Rect r, Color32 c) const;

  SpritePtr _sprite;
  float _fillAmount = 1;
};

}  // namespace tulvi::engine
