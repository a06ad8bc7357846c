#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {

void Graphic::SetAlpha(float a) {
  Color c = _color;
  c.a = a;
  SetColor(c);
}

RectTransform* Graphic::GetRectTransform() const {
  return dynamic_cast<RectTransform*>(GetTransform());
}

Canvas* Graphic::GetCanvas() const {
  return GetGameObject()->GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor() const {
  Color c = _color * _tint;
  c.a *= CanvasGroup::GroupAlpha(GetGameObject());
  return c;
}

bool Graphic::IsRaycastLocationValid(const Vector3& world) const {
  return CanvasGroup::AllowsRaycasts(GetGameObject()) && RectMask2D::PassesMasks(GetGameObject(), world);
}

}  // namespace tulvi::engine
