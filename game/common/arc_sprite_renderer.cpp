/*
 * Draws a sprite with a sector cut away by building a triangle fan around the centre of its
 * rectangle. The angle lives in the material as a float property, but the cut is made in the
 * geometry: Submit reads the angle, collects the directions of the fan's outer points, finds where
 * they meet the edge and maps those points to texture coordinates. A whole sprite is left to the
 * base class.
 */
#include "game/common/arc_sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/common/ray_to_rect.h"

namespace tulvi::game::common {

using engine::Rect;
using engine::Vector2;

void ArcSpriteRenderer::DefineShader() {
  if (engine::Shader::FindQuiet(SHADER_NAME)) return;
  engine::Shader::Define(SHADER_NAME).DeclareTexture("_MainTex").DeclareFloat(ARC_PROPERTY, 360.0f);
}

// The shader must be defined before the material that names it is made. Its default of 360 means
// that nothing shows until SetArc is called.
ArcSpriteRenderer::ArcSpriteRenderer() {
  DefineShader();
  material = std::make_shared<engine::Material>(SHADER_NAME);
}

float ArcSpriteRenderer::Arc() const {
  return material ? material->GetFloat(ARC_PROPERTY) : 360.0f;
}

void ArcSpriteRenderer::SetArc(float degrees) {
  if (material) material->SetFloat(ARC_PROPERTY, degrees);
}

void ArcSpriteRenderer::Submit(engine::DrawList& list, const engine::RenderView& view) {
  // The property is the part removed: 90 there leaves 270 shown. Values outside 0 to 360 are
  // clamped.
  const float arc = 360.0f - std::clamp(Arc(), 0.0f, 360.0f);  // the angle shown
  if (arc >= 360.0f) {
    SpriteRenderer::Submit(list, view);
    return;
  }
  const engine::SpritePtr& s = sprite();
  if (arc <= 0.0f || !s || !s->texture() || color().a <= 0.0f) return;

  const Rect r = LocalRect();
  const Rect uvr = s->uvRect();
  const Vector2 centre(r.x + r.width / 2, r.y + r.height / 2);
  // Flipping mirrors the texture coordinates and not the points, so the visible sector still
  // starts at the top and runs clockwise.
  auto uvOf = [&](Vector2 p) {
    float u = (p.x - r.x) / r.width, v = (p.y - r.y) / r.height;
    if (flipX) u = 1 - u;
    if (flipY) v = 1 - v;
    return Vector2(uvr.x + u * uvr.width, uvr.y + v * uvr.height);
  };
  // Angles from the top, clockwise, with the corners among them so each wedge meets one edge.
  const float start = PI / 2, sweep = arc * PI / 180.0f;
  std::vector<float> offsets;
  for (int i = 0; i <= SEGMENTS; ++i) {
    float o = 2 * PI * i / SEGMENTS;
    // The end of the sweep is added once below, so steps at or past it are left out.
    if (o >= sweep) break;
    offsets.push_back(o);
  }
  for (Vector2 corner : {Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMin()),
                         Vector2(r.xMax(), r.yMax()), Vector2(r.xMin(), r.yMax())}) {
    float o = start - std::atan2(corner.y - centre.y, corner.x - centre.x);
    // Brings the angle into 0 to 2 PI. In a square, the upper left corner is at 3 PI / 4, which
    // gives -PI / 4 and then 7 PI / 4.
    o = std::fmod(o + 4 * PI, 2 * PI);
    if (o < sweep) offsets.push_back(o);
  }
  offsets.push_back(sweep);
  // The corners were added out of order, and the fan needs its points in clockwise order. For a
  // square with 92 degrees shown there are 19 steps from 0 to 90, one corner at 45 and the end: 21
  // points and 20 triangles.
  std::sort(offsets.begin(), offsets.end());

  const engine::Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
  auto world = [&](Vector2 p) { return Vector2(toWorld * engine::Vector4(p.x, p.y, 0, 1)); };
  const engine::Color32 tint = engine::Color32::From(color());
  std::vector<engine::DrawVertex> vertices;
  std::vector<int> indices;
  vertices.push_back({world(centre), tint, uvOf(centre)});
  for (float o : offsets) {
    const Vector2 p = RayToRectEdge(r, centre, start - o);
    vertices.push_back({world(p), tint, uvOf(p)});
  }
  // Vertex 0 is the centre. The fan is not closed back to its first point, which leaves the cut
  // open.
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  list.AddTriangles({.texture = s->texture()}, vertices, indices);
}

}  // namespace tulvi::game::common
