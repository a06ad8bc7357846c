/*
 * Handles a piece dropped on one cell of the board. The board prepares the spot with Set, asks
 * Contains about a drop point, then starts either the landing or the wrong flash. Both are tweens
 * under the caller's id and report back through onEnded, which the board uses to go on.
 */
#include "game/jigsaw/jigsaw_spot.h"

#include "engine/core/game_object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/jigsaw/jigsaw_piece.h"

namespace tulvi::game::jigsaw {

void JigsawSpot::Set(int spotIndex, const engine::SpritePtr& shape, engine::Vector2 cell) {
  index = spotIndex;
  if (engine::SpriteRenderer* silhouette = img.Get()) {
    silhouette->SetSprite(shape);
    silhouette->SetColor(defaultColor);
  }
  if (engine::BoxCollider2D* area = box2D.Get()) area->size = cell;
}

bool JigsawSpot::Contains(engine::Vector2 point) const {
  const engine::BoxCollider2D* area = box2D.Get();
  // The point takes the area's own z, so depth cannot make the test fail. Without a collider
  // nothing is inside.
  return area && area->bounds().Contains({point.x, point.y, area->bounds().center.z});
}

void JigsawSpot::Correct(JigsawPiece& piece, float attachSeconds, const engine::TweenId& tweenId,
                         engine::Action onEnded) {
  // Set before the flight, so the spot counts as filled from the start. The three steps follow one
  // another: an attachSeconds of 0.2 lasts 0.6 in all.
  IsDone = true;
  CorrectPiece = &piece;
  engine::Transform& t = *piece.GetTransform();
  engine::Ref<JigsawPiece> landed(&piece);
  engine::TweenManager::Default()
      .NewSequence()
      .Append(engine::DOMove(t, GetTransform()->Position(), attachSeconds))
      .Append(engine::DOScale(t, LANDING_SCALE, attachSeconds))
      .Append(engine::DOScale(t, 1.0f, attachSeconds))
      .SetTarget(engine::TargetOf(t))
      .SetId(tweenId)
      .OnComplete([landed, onEnded = std::move(onEnded)] {
        if (JigsawPiece* p = landed.Get()) p->LowerOrder();
        onEnded();
      });
}

void JigsawSpot::Wrong(const engine::TweenId& tweenId, engine::Action onEnded) {
  engine::SpriteRenderer* silhouette = img.Get();
  if (silhouette) silhouette->SetColor(wrongColor);
  engine::Ref<JigsawSpot> self(this);
  engine::TweenManager::Default()
      .DelayedCall(WRONG_FLASH_SECONDS,
                   [self, onEnded = std::move(onEnded)] {
                     if (JigsawSpot* spot = self.Get()) {
                       if (engine::SpriteRenderer* s = spot->img.Get()) s->SetColor(spot->defaultColor);
                     }
                     // Runs even if the spot is gone by now, since the caller waits for it.
                     onEnded();
                   })
      .SetId(tweenId);
}

}  // namespace tulvi::game::jigsaw
