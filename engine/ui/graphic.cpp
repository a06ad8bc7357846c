/*
 * Holds the drawing and hit-test behaviour shared by UI graphics, and the mesh builder they fill.
 * PopulateMesh takes the local rectangle and the final colour from DrawColor and appends one quad,
 * while IsRaycastLocationValid asks the canvas groups and masks above the object. UIMesh keeps
 * positions, uvs and colours as parallel arrays, so an index means the same vertex in all three.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/render/material_picture_composer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {

void Graphic::SetAlpha(float a) {
  Color c = _color;
  // Goes through the virtual SetColor, so a derived graphic that overrides it also sees alpha
  // changes.
  c.a = a;
  SetColor(c);
}

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

MaterialPictureComposer& Graphic::MaterialComposer() {
  if (!_materialComposer) _materialComposer = std::make_unique<MaterialPictureComposer>();
  return *_materialComposer;
}

RectTransform* Graphic::GetRectTransform() const {
  return dynamic_cast<RectTransform*>(GetTransform());
}

Canvas* Graphic::GetCanvas() const {
  return GetGameObject()->GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor() const {
  Color c = _color * _tint;
  // The group alpha scales only the alpha channel: colour 0.5, tint 1 and group 0.5 give 0.25.
  c.a *= CanvasGroup::GroupAlpha(GetGameObject());
  return c;
}

bool Graphic::IsRaycastLocationValid(const Vector3& world) const {
  return CanvasGroup::AllowsRaycasts(GetGameObject()) && RectMask2D::PassesMasks(GetGameObject(), world);
}

void Graphic::PopulateMesh(UIMesh& mesh) {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const Rect r = rt->GetRect();
  // Appends to the mesh without clearing it; the uv range 0 to 1 spans the whole texture.
  mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, Color32::From(DrawColor()));
}

int UIMesh::AddVertex(Vector2 position, Vector2 uv, Color32 color) {
  positions.push_back(position);
  uvs.push_back(uv);
  colors.push_back(color);
  return static_cast<int>(positions.size()) - 1;
}

void UIMesh::AddTriangle(int a, int b, int c) {
  indices.insert(indices.end(), {a, b, c});
}

void UIMesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
  // Corners go round from min, and the returned indices allow for vertices already present: on a
  // mesh holding four, the triangles are 4, 5, 6 and 4, 6, 7.
  const int a = AddVertex(min, uvMin, color);
  const int b = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
  const int c = AddVertex(max, uvMax, color);
  const int d = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void UIMesh::Clear() {
  positions.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
}

}  // namespace tulvi::engine
