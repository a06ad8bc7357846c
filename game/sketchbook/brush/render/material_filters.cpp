/*
 * Assigns materials to stroke points and sets up the textures they tile. The filters edit the
 * points of the BrushContext, or the materials those points hold, in place. The binding and ratio
 * filters skip points without a material, so they must run after a filter that assigns one. Points
 * can share a material, so a texture, offset or scale set through one shows on all that hold it.
 */
#include "game/sketchbook/brush/render/material_filters.h"

#include "game/sketchbook/brush/brush_context.h"
#include "game/sketchbook/brush/render/shader_ids.h"

namespace tulvi::game::sketchbook {
namespace {

// A pattern tiles over the whole canvas.
void SetTileTexture(engine::Material& m, const engine::TexturePtr& texture) {
  // Changes the texture object itself, so its other users see the repeat mode as well.
  if (texture) texture->wrapMode = engine::TextureWrapMode::Repeat;
  m.SetTexture(ShaderIds::TileTex(), texture);
}

}  // namespace

bool SetMaterial::FilterBody(BrushContext& context) {
  // Copied once, at the first stroke that finds a material; assigning another one to the field
  // later does not replace the copy.
  if (context.IsFirstPointInLine && !_cachedMaterial && material)
    _cachedMaterial = std::make_shared<engine::Material>(*material);
  if (!_cachedMaterial) return true;
  const CanvasSurface* canvas = context.Canvas();
  const LineConfig* config = context.GetLineConfig();
  if (context.IsFirstPointInLine && _cachedMaterial->HasProperty(ShaderIds::RegionTex()) && canvas &&
      canvas->regionTexture) {
    _cachedMaterial->SetTexture(ShaderIds::RegionTex(), canvas->regionTexture);
    _cachedMaterial->SetFloat(ShaderIds::OriginX(), context.FirstPointUVPosition.x);
    _cachedMaterial->SetFloat(ShaderIds::OriginY(), context.FirstPointUVPosition.y);
    if (config) _cachedMaterial->SetColor(ShaderIds::InputColor(), config->color.Color());
  }
  // Runs before the pattern is set, because the next pass reaches the material through the points.
  context.ForEachUnCopiedToCanvasPoint(pointType, [this](Point& p) { p.Material = _cachedMaterial; });
  if (config) {
    context.ForEachUnCopiedToCanvasPoint(pointType, [config](Point& p) {
      if (p.Material) SetTileTexture(*p.Material, config->texture);
    });
  }
  return true;
}

bool SetDifferentMaterials::FilterBody(BrushContext& context) {
  bool firstMet = false;
  // Walks from newest to oldest. With A and B interpolated and a newer base point C, C gets the
  // remaining material, B the first and A the remaining one.
  for (PointNode* n = context.Points.Last(); n; n = n->Previous()) {
    Point& p = n->Value();
    if (!firstMet && !p.IsBasePoint) {
      p.Material = firstPointMaterial;
      firstMet = true;
    } else {
      p.Material = remainingPointsMaterial;
    }
  }
  return true;
}

bool BindTileTexToLineConfig::FilterBody(BrushContext& context) {
  if (const LineConfig* config = context.GetLineConfig()) {
    context.ForEachUnCopiedToCanvasPoint(pointType, [config](Point& p) {
      if (p.Material) SetTileTexture(*p.Material, config->texture);
    });
  }
  return true;
}

bool BindTileTexToStartImage::FilterBody(BrushContext& context) {
  const CanvasSurface* canvas = context.Canvas();
  if (!context.IsFirstPointInLine || !canvas || !canvas->startTexture) return true;
  // Either list may be empty, and both points may hold the same material, in which case it is
  // simply set twice.
  for (PointNode* n : {context.BasePoints.First(), context.Points.First()}) {
    if (!n || !n->Value().Material) continue;
    engine::Material& m = *n->Value().Material;
    SetTileTexture(m, canvas->startTexture);
    // Clears any tiling left on the material, so the picture spans the canvas exactly once.
    m.SetTextureOffset(ShaderIds::TileTex(), {0, 0});
    m.SetTextureScale(ShaderIds::TileTex(), {1, 1});
  }
  return true;
}

bool SyncTextureRatioWithCanvas::FilterBody(BrushContext& context) {
  const int id = textureNameInShader == TextureName::Tile ? ShaderIds::TileTex() : ShaderIds::MainTex();
  context.ForEachUnCopiedToCanvasPoint(pointType, [&](Point& p) {
    if (!p.Material) return;
    const engine::TexturePtr t = p.Material->GetTexture(id);
    // Guards the divisions below against an empty texture; the two scale fields must not be 0
    // either.
    if (!t || t->width() <= 0 || t->height() <= 0) return;
    // A texture half as wide as the canvas gets 2 at horizontalScale 1 and so repeats twice; at
    // horizontalScale 2 it gets 1, and each texel covers two canvas units.
    p.Material->SetTextureScale(id, {CanvasSurface::WIDTH / static_cast<float>(t->width()) / horizontalScale,
                                     CanvasSurface::HEIGHT / static_cast<float>(t->height()) / verticalScale});
  });
  return true;
}

}  // namespace tulvi::game::sketchbook
