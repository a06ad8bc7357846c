#pragma once
// ArcSpriteRenderer: a sprite renderer that cuts a sector out of its sprite, drawn as geometry: "_Arc2" of
// its material is the angle cut away in degrees (360: nothing shows, 0: the whole sprite); what shows
// starts at the top and runs clockwise. The ring of the success mark is drawn in through it.
#include <memory>

#include "engine/render/sprite_renderer.h"

namespace tulvi::engine {
class Material;
}

namespace tulvi::game::common {

class ArcSpriteRenderer : public engine::SpriteRenderer {
 public:
  static constexpr const char* ARC_PROPERTY = "_Arc2";
  static constexpr const char* SHADER_NAME = "Game/ArcFill";
  // Corners of the fan per full turn.
  static constexpr int SEGMENTS = 72;

  // Registers the shader that declares "_Arc2" (once).
  static void DefineShader();

  ArcSpriteRenderer();

  std::shared_ptr<engine::Material> material;

  // The angle cut away, degrees.
  float Arc() const;
  void SetArc(float degrees);

  void Submit(engine::DrawList& list, const engine::RenderView& view) override;
};

}  // namespace tulvi::game::common
