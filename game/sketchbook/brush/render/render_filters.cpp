/*
 * Turns the points of a stroke into draw calls, with one shared walk for the filters. Each
 * FilterBody settles which material a point gets and which points count, then RenderPoints goes
 * through the list, takes a mesh from MeshPool per drawn point and moves final points on to
 * CopiedToCanvas, which keeps a later call from drawing them again. Materials that need the page's
 * textures are private copies, refreshed at a stroke's first point.
 */
#include "game/sketchbook/brush/render/render_filters.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/graphics.h"
#include "game/sketchbook/brush/brush_context.h"
#include "game/sketchbook/brush/render/material_cache.h"
#include "game/sketchbook/brush/render/mesh_pool.h"
#include "game/sketchbook/brush/render/shader_ids.h"

namespace tulvi::game::sketchbook {
namespace {

struct Walk {
  bool skipBasePoints = false;
  bool previewNeedsCamera = false;  // previews only for strokes seen through a camera
  bool drawFinal = true;            // false: final points are only marked copied
};

engine::Matrix4x4 Placement(const CanvasSurface& canvas, const Point& p) {
  const engine::Vector2 at = p.FinalPosition();
  // glm multiplies on the right, so the rotation acts on the mesh first, about its own centre, and
  // the move comes after; the other way round the swatch would swing about the world origin.
  const engine::Matrix4x4 moved =
      glm::translate(engine::Matrix4x4(1.0f), {at.x, at.y, canvas.Position().z + canvas.brushOffset});
  return glm::rotate(moved, glm::radians(p.Rotation), engine::Vector3(0, 0, 1));
}

// Every drawn point newest first: previews to the preview layer, final swatches into one back-layer list
// run at the end.
template <class MaterialOf>
void RenderPoints(BrushContext& context, const Walk& walk, MaterialOf&& materialOf) {
  CanvasSurface* canvas = context.Canvas();
  MeshPool* pool = MeshPool::Instance();
  // Returning here leaves every status as it was, so ready points are still ready for a later
  // call.
  if (!canvas || !pool || !canvas->GetBackLayer().RenderTexture()) return;
  engine::CommandBuffer& list = canvas->GetBackLayer().CreateCommandBuffer();
  const bool previews = !walk.previewNeedsCamera || context.SourceInputCamera();
  bool anyFinal = false;
  for (PointNode* n = context.Points.Last(); n; n = n->Previous()) {
    Point& p = n->Value();
    if (walk.skipBasePoints && p.IsBasePoint) continue;
    if (p.Status == PointStatus::ReadyToApply && !walk.drawFinal) {
      p.Status = PointStatus::CopiedToCanvas;
      continue;
    }
    const bool final = p.Status == PointStatus::ReadyToApply;
    if (!final && (p.Status != PointStatus::Temporary || !previews)) continue;
    engine::MaterialPtr material = materialOf(p);
    if (!material) {
      // A final point without a material is marked as well, or each later call would come back to
      // it.
      if (final) p.Status = PointStatus::CopiedToCanvas;
      continue;
    }
    engine::MeshPtr mesh = pool->GetMesh(context, p, context.FirstPointUVPosition);
    if (final) {
      list.DrawMesh(std::move(mesh), Placement(*canvas, p), std::move(material));
      p.Status = PointStatus::CopiedToCanvas;
      anyFinal = true;
    } else {
      canvas->GetPreviewLayer().Draw(*mesh, Placement(*canvas, p), *material);
    }
  }
  // One run for the whole walk, still inside the frame whose pool meshes the list refers to.
  if (anyFinal) engine::Graphics::ExecuteCommandBuffer(list);
}

// The recover copy, given the page's reference artwork and regions at a stroke's first point.
void PrepareRecoverCopy(BrushContext& context, const engine::MaterialPtr& recoverMaterial,
                        engine::MaterialPtr& cached) {
  if (!context.IsFirstPointInLine) return;
  // The filter's own copy is made once and kept across strokes, so the textures below are set on
  // it and not on recoverMaterial.
  if (!cached && recoverMaterial) cached = std::make_shared<engine::Material>(*recoverMaterial);
  const CanvasSurface* canvas = context.Canvas();
  if (cached && canvas && cached->HasProperty(ShaderIds::RegionTex()) && canvas->regionTexture &&
      canvas->originTexture) {
    cached->SetTexture(ShaderIds::RecoverTex(), canvas->originTexture);
    cached->SetTexture(ShaderIds::RegionTex(), canvas->regionTexture);
  }
}

}  // namespace

bool RenderSwatch::FilterBody(BrushContext& context) {
  PrepareRecoverCopy(context, recoverMaterial, _cachedMaterial);
  // Normal mode on a page without regions still paints the point colours (unclipped), not the recover copy.
  const engine::MaterialPtr material = IsRecoverMaterial
                                           ? MaterialCache::GetMaterial(context, _cachedMaterial, nullptr)
                                           : MaterialCache::GetMaterial(context, regionMaterial, regionMaterial);
  RenderPoints(context, {}, [&](const Point&) { return material; });
  return true;
}

bool RenderSwatchEraser::FilterBody(BrushContext& context) {
  // Made at whichever point comes first, while the region texture below is set only at a stroke's
  // first point.
  if (!_cachedMaterial && regionMaterial) _cachedMaterial = std::make_shared<engine::Material>(*regionMaterial);
  const CanvasSurface* canvas = context.Canvas();
  if (_cachedMaterial && context.IsFirstPointInLine && canvas && canvas->regionTexture)
    _cachedMaterial->SetTexture(ShaderIds::RegionTex(), canvas->regionTexture);
  const engine::MaterialPtr material = MaterialCache::GetMaterial(context, _cachedMaterial, _cachedMaterial);
  RenderPoints(context, {}, [&](const Point&) { return material; });
  return true;
}

bool RenderSwatchWithPointMaterial::FilterBody(BrushContext& context) {
  PrepareRecoverCopy(context, recoverMaterial, _cachedMaterial);
  const engine::MaterialPtr recover =
      IsRecoverMaterial ? MaterialCache::GetMaterial(context, _cachedMaterial, nullptr) : nullptr;
  // In recover mode all points share the one material looked up above; otherwise a point whose
  // Material is null draws nothing and, if final, is just marked.
  RenderPoints(context, {.skipBasePoints = true, .previewNeedsCamera = true},
               [&](const Point& p) { return IsRecoverMaterial ? recover : p.Material; });
  return true;
}

bool RenderSwatchCommandBuffer::FilterBody(BrushContext& context) {
  RenderPoints(context, {.skipBasePoints = true}, [](const Point& p) { return p.Material; });
  return true;
}

bool RenderSwatchStampMaterial::FilterBody(BrushContext& context) {
  // With drawFinal off, ready points are marked before a material or mesh is asked for, and the
  // list is never run because anyFinal stays false.
  RenderPoints(context, {.skipBasePoints = true, .previewNeedsCamera = true, .drawFinal = false},
               [](const Point& p) { return p.Material; });
  return true;
}

}  // namespace tulvi::game::sketchbook
