#pragma once
// TextureQuadRenderer: draws any texture (a render texture included) over a rectangle of its object's
// local plane, centred on the object's origin, tinted by color. For pictures that are no sprites: the
// colouring canvas shows its paint render texture through one.
//
//   auto* quad = go->AddComponent<TextureQuadRenderer>();
//   quad->SetTexture(renderTexture);   // shared; the renderer keeps it alive
//   quad->size = {996, 544};           // local units
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/material_property_block.h"

namespace tulvi::engine {

class TextureQuadRenderer : public Renderer {
 public:
  // Width and height of the rectangle in local units.
  Vector2 size{1.0f, 1.0f};
  Color color = Color::White();

  const TexturePtr& texture() const { return _texture; }
  // Null draws nothing. Safe at any time (the canvas switches between its layers every frame).
  void SetTexture(TexturePtr texture) { _texture = std::move(texture); }

  void Submit(DrawList& list, const RenderView& view) override;

 private:
  TexturePtr _texture;
};

}  // namespace tulvi::engine
