/*
 * Dresses a piece from the sprites it is given and runs the glow on its outline. The glow has no
 * flag of its own: its state is the alpha of the lineEffect renderer and the tweens that target
 * it. Both glow starters go through StopLineEffect first, so one glow replaces another and starts
 * from dark. Unfilled references are skipped.
 */
#include "game/jigsaw/jigsaw_piece.h"

#include "engine/core/game_object.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_renderer_tweens.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tween_manager.h"

namespace tulvi::game::jigsaw {

using engine::SpriteRenderer;

void JigsawPiece::Set(int pieceIndex, const engine::SpritePtr& picture, engine::Vector2 offset,
                      const engine::SpritePtr& shape, const engine::SpritePtr& outline) {
  index = pieceIndex;
  if (SpriteRenderer* layer = img.Get()) {
    layer->SetSprite(picture);
    // The picture moves against the offset: for an offset of (2, 1) it sits at (-2, -1), which
    // brings its point (2, 1) onto the piece's origin.
    layer->GetTransform()->SetLocalPosition({-offset.x, -offset.y, 0});
  }
  if (engine::SpriteMask* cut = mask.Get()) cut->SetSprite(shape);
  if (SpriteRenderer* line = border.Get()) line->SetSprite(outline);
  if (SpriteRenderer* glow = lineEffect.Get()) {
    glow->SetSprite(outline);
    glow->SetAlpha(0);
  }
}

void JigsawPiece::RaiseOrder() {
  // The change is relative, so each raise needs one matching LowerOrder: 5 becomes 6 and then 5
  // again.
  if (engine::SortingGroup* group = sortingGroup.Get()) group->SetSortingOrder(group->sortingOrder() + 1);
}

void JigsawPiece::LowerOrder() {
  if (engine::SortingGroup* group = sortingGroup.Get()) group->SetSortingOrder(group->sortingOrder() - 1);
}

void JigsawPiece::PlayLineEffect() {
  SpriteRenderer* glow = lineEffect.Get();
  if (!glow) return;
  StopLineEffect();
  // One glow lasts 0.1 + 0.35 + 0.35 = 0.8 seconds. The target set below is what lets
  // StopLineEffect find the sequence.
  engine::TweenManager::Default()
      .NewSequence()
      .AppendInterval(GLOW_DELAY)
      .Append(engine::DOFade(*glow, 1, GLOW_DURATION))
      .Append(engine::DOFade(*glow, 0, GLOW_DURATION))
      .SetTarget(engine::TargetOf(*glow));
}

void JigsawPiece::PlaySelectedGlow() {
  SpriteRenderer* glow = lineEffect.Get();
  if (!glow) return;
  StopLineEffect();
  // Loops without end, 0.7 seconds for each rise and fall, so something must call StopLineEffect.
  engine::DOFade(*glow, 1, GLOW_DURATION).SetLoops(-1, engine::ELoopType::Yoyo);
}

void JigsawPiece::StopLineEffect() {
  SpriteRenderer* glow = lineEffect.Get();
  if (!glow) return;
  engine::TweenManager::Default().KillTarget(glow);
  glow->SetAlpha(0);
}

bool JigsawPiece::IsGlowing() const {
  const SpriteRenderer* glow = lineEffect.Get();
  // Alpha alone is not enough: during GLOW_DELAY the outline is still dark though its sequence is
  // running.
  return glow && (glow->color().a > 0 || engine::TweenManager::Default().IsTweeningTarget(glow));
}

void JigsawPiece::FadeOut(float duration) {
  for (SpriteRenderer* layer : {img.Get(), border.Get()}) {
    if (layer) engine::DOFade(*layer, 0, duration);
  }
}

}  // namespace tulvi::game::jigsaw
