#pragma once
// JigsawHolder: a slot of the side bar. It keeps one piece at the side-bar scale, hands it over when the
// child takes it and takes it back when it returns. While a piece grows in or flies back the holder is
// animating and cannot be taken from. A tap chooses the holder's piece (it swells and glows) until another
// tap changes the choice. The press and release of its UserInput go to the board. Main thread.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_types.h"

namespace tulvi::game::input {
class UserInput;
}

namespace tulvi::game::jigsaw {

class JigsawPiece;

class JigsawHolder : public engine::Component {
 public:
  // A piece handed over or put back overshoots to this much of its resting scale.
  static constexpr float SETTLE_OVERSHOOT = 1.2f;
  // A chosen piece rests this much larger than the others.
  static constexpr float SELECTED_SCALE = 1.15f;

  engine::Vector3 pieceScale{1, 1, 1};
  engine::Ref<input::UserInput> input;

  JigsawPiece* Piece() const;
  // Holds a piece and is not animating.
  bool IsReady() const;
  bool IsAnimating() const { return _animating; }
  bool IsSelected() const { return _selected; }

  // Hand over: piece appears here from nothing, overshoots and settles.
  void InitPiece(JigsawPiece& piece, const engine::TweenId& tweenId);
  // Take: the piece is drawn above the others and grows to full size; the holder is empty after.
  JigsawPiece* GetPiece(const engine::TweenId& tweenId);
  // Return: the piece flies back shrinking, overshoots and settles, drops to the resting order, then
  // onEnded runs.
  void SetPiece(JigsawPiece& piece, const engine::TweenId& tweenId, engine::Action onEnded);
  // A tap put the piece back chosen: it settles here larger and glows.
  void Choose(JigsawPiece& piece, const engine::TweenId& tweenId);
  // The chosen piece goes back to the resting size and stops glowing.
  void Unchoose(const engine::TweenId& tweenId);
  // Empty at once, destroying the piece; nothing is animating or chosen afterwards.
  void Clear();

 private:
  engine::Vector3 Scaled(float factor) const { return pieceScale * factor; }

  engine::Ref<JigsawPiece> _piece;
  bool _animating = false;
  bool _selected = false;
};

}  // namespace tulvi::game::jigsaw
