#pragma once
// JigsawSpot: the place of one piece on the board: an invisible silhouette of the piece's shape that
// flashes on a wrong drop, and a one-cell drop area. Main thread.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_types.h"

namespace tulvi::engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace tulvi::engine

namespace tulvi::game::jigsaw {

class JigsawPiece;

class JigsawSpot : public engine::Component {
 public:
  static constexpr float WRONG_FLASH_SECONDS = 0.3f;
  static constexpr float LANDING_SCALE = 1.1f;

  engine::Ref<engine::SpriteRenderer> img;
  int index = 0;
  engine::Ref<engine::BoxCollider2D> box2D;
  engine::Ref<JigsawPiece> CorrectPiece;
  engine::Color defaultColor{0, 0, 0, 0};
  engine::Color wrongColor{1, 0, 0, 0.5f};
  bool IsDone = false;

  // Spot i: its silhouette, a drop area of one cell (world units).
  void Set(int spotIndex, const engine::SpritePtr& shape, engine::Vector2 cell);
  // Whether a world point lies in the drop area.
  bool Contains(engine::Vector2 point) const;

  // Takes piece: it flies here in attachSeconds, swells to LANDING_SCALE and settles as fast, drops to the
  // resting order, then onEnded runs. tweenId groups the motion with the board's.
  void Correct(JigsawPiece& piece, float attachSeconds, const engine::TweenId& tweenId,
               engine::Action onEnded);
  // Flashes the silhouette in wrongColor for WRONG_FLASH_SECONDS, then onEnded runs.
  void Wrong(const engine::TweenId& tweenId, engine::Action onEnded);
};

}  // namespace tulvi::game::jigsaw
