/*
 * Moves one piece through growing in, resting, flying back and being chosen, by starting tweens on
 * the piece's transform and keeping two flags beside the reference. Except for InitPiece, whatever
 * starts a motion first kills the transform's running tweens, so that two motions do not pull at
 * one scale. InitPiece and SetPiece keep _animating up until their sequence completes, while
 * Choose leaves it down and the holder is ready at once. The board's tween id goes on each motion,
 * so the board can end them together.
 */
#include "game/jigsaw/jigsaw_holder.h"

#include "engine/core/game_object.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/game_data.h"
#include "game/jigsaw/jigsaw_piece.h"

namespace tulvi::game::jigsaw {

namespace {
constexpr float STEP = common::GameData::GameConstants::StickerReturnDuration;
}

JigsawPiece* JigsawHolder::Piece() const {
  return _piece.Get();
}

bool JigsawHolder::IsReady() const {
  return _piece && !_animating;
}

void JigsawHolder::InitPiece(JigsawPiece& piece, const engine::TweenId& tweenId) {
  _piece = &piece;
  _animating = true;
  engine::Transform& t = *piece.GetTransform();
  piece.GetGameObject()->SetActive(true);
  t.SetPosition(GetTransform()->Position());
  // Zero is set before the sequence so that the first tween grows from nothing: with a pieceScale
  // of 0.3 it runs from 0 to 0.36, then settles to 0.3.
  t.SetLocalScale({0, 0, 0});
  engine::Ref<JigsawHolder> self(this);
  engine::TweenManager::Default()
      .NewSequence()
      .Append(engine::DOScale(t, Scaled(SETTLE_OVERSHOOT), STEP))
      .Append(engine::DOScale(t, pieceScale, STEP))
      .SetTarget(engine::TargetOf(t))
      .SetId(tweenId)
      .OnComplete([self] {
        if (JigsawHolder* h = self.Get()) h->_animating = false;
      });
}

JigsawPiece* JigsawHolder::GetPiece(const engine::TweenId& tweenId) {
  JigsawPiece* piece = _piece.Get();
  // Emptied before the null check, so a holder whose piece no longer exists also ends up empty
  // with both flags down.
  _piece.Reset();
  _animating = false;
  _selected = false;
  if (!piece) return nullptr;
  engine::Transform& t = *piece->GetTransform();
  engine::DOKill(t);
  piece->StopLineEffect();
  piece->RaiseOrder();
  engine::DOScale(t, 1.0f, STEP).SetEase(engine::EEase::OutBack).SetId(tweenId);
  return piece;
}

void JigsawHolder::SetPiece(JigsawPiece& piece, const engine::TweenId& tweenId, engine::Action onEnded) {
  _piece = &piece;
  _animating = true;
  engine::Transform& t = *piece.GetTransform();
  engine::DOKill(t);
  engine::Ref<JigsawHolder> self(this);
  engine::Ref<JigsawPiece> returned(&piece);
  engine::TweenManager::Default()
      .NewSequence()
      .Append(engine::DOScale(t, pieceScale, STEP))
      .Join(engine::DOMove(t, GetTransform()->Position(), STEP))
      .Append(engine::DOScale(t, Scaled(SETTLE_OVERSHOOT), STEP))
      .Append(engine::DOScale(t, pieceScale, STEP))
      .SetTarget(engine::TargetOf(t))
      .SetId(tweenId)
      .OnComplete([self, returned, onEnded = std::move(onEnded)] {
        // Undoes the RaiseOrder of GetPiece only on landing, so the piece stays above the resting
        // ones for the whole flight.
        if (JigsawPiece* p = returned.Get()) p->LowerOrder();
        if (JigsawHolder* h = self.Get()) h->_animating = false;
        onEnded();
      });
}

void JigsawHolder::Choose(JigsawPiece& piece, const engine::TweenId& tweenId) {
  _piece = &piece;
  _animating = false;
  _selected = true;
  engine::Transform& t = *piece.GetTransform();
  engine::DOKill(t);
  piece.LowerOrder();
  engine::TweenManager::Default()
      .NewSequence()
      .Append(engine::DOMove(t, GetTransform()->Position(), STEP))
      .Join(engine::DOScale(t, Scaled(SELECTED_SCALE), STEP))
      .SetTarget(engine::TargetOf(t))
      .SetId(tweenId);
  piece.PlaySelectedGlow();
}

void JigsawHolder::Unchoose(const engine::TweenId& tweenId) {
  JigsawPiece* piece = _piece.Get();
  if (!_selected || !piece) return;
  _selected = false;
  engine::Transform& t = *piece->GetTransform();
  engine::DOKill(t);
  engine::DOScale(t, pieceScale, STEP).SetId(tweenId);
  // The glow is a tween on the outline's renderer, so killing the transform's tweens does not end
  // it.
  piece->StopLineEffect();
}

void JigsawHolder::Clear() {
  if (JigsawPiece* piece = _piece.Get()) Destroy(piece->GetGameObject());
  _piece.Reset();
  _animating = false;
  _selected = false;
}

}  // namespace tulvi::game::jigsaw
