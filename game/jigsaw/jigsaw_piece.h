#pragma once
// JigsawPiece: one piece of the board. Its picture layer shows the whole picture shifted so that the
// piece's part lies under the piece's origin, cut by the piece's shape (a sprite mask in the piece's
// sorting group); over it the piece's outline and a glowing copy of the outline, normally transparent.
// The sorting group's order rises by one while the piece is held or flying and drops when it lands.
// The template (game/scenes/jigsaw) fills the references; the board sets the piece up. Main thread.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class SortingGroup;
class SpriteMask;
class SpriteRenderer;
}  // namespace tulvi::engine

namespace tulvi::game::jigsaw {

class JigsawPiece : public engine::Component {
 public:
  // Glow: after GLOW_DELAY the outline copy brightens in GLOW_DURATION and fades in as long again.
  static constexpr float GLOW_DELAY = 0.1f;
  static constexpr float GLOW_DURATION = 0.35f;

  int index = 0;
  engine::Ref<engine::SpriteRenderer> img;
  engine::Ref<engine::SpriteRenderer> border;
  engine::Ref<engine::SpriteMask> mask;
  engine::Ref<engine::SpriteRenderer> lineEffect;
  engine::Ref<engine::SortingGroup> sortingGroup;

  // Shows piece i of the picture: the picture at -offset (world units), the shape and the outline.
  void Set(int pieceIndex, const engine::SpritePtr& picture, engine::Vector2 offset,
           const engine::SpritePtr& shape, const engine::SpritePtr& outline);

  // Drawn above the resting pieces while held or flying.
  void RaiseOrder();
  void LowerOrder();

  // One glow of the outline; a glow already running starts again from dark.
  void PlayLineEffect();
  // The outline glows on and off until StopLineEffect (the piece chosen by a tap).
  void PlaySelectedGlow();
  void StopLineEffect();
  bool IsGlowing() const;

  // Fades the picture layer and the outline out, revealing what lies under the piece.
  void FadeOut(float duration);
};

}  // namespace tulvi::game::jigsaw
