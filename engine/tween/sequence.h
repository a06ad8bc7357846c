#pragma once
// Handle on a sequence: tweens and callbacks placed on one timeline, itself a tween (loops, ease, delay,
// ids).
//   tweens.NewSequence().Append(moveIn).Join(fadeIn).AppendInterval(0.5f).AppendCallback(done);
// Members are added before the sequence first plays (it plays from the next tick); an added tween is owned by
// the sequence from then on. A member whose target dies takes the whole sequence with it, quietly.
#include <functional>

#include "engine/tween/sequence_core.h"
#include "engine/tween/tween.h"

namespace tulvi::engine {

class Sequence final : public TweenApi<Sequence> {
 public:
  Sequence() = default;

  // At the end of everything added so far (after the longest member).
  Sequence Append(const TweenRef& member);
  // At the same time as the previous Append / Insert / Join (plus the member's own delay).
  Sequence Join(const TweenRef& member);
  // At `at` seconds from the sequence's start.
  Sequence Insert(float at, const TweenRef& member);
  // At the start, moving everything else later by the member's length.
  Sequence Prepend(const TweenRef& member);
  Sequence AppendInterval(float seconds);
  Sequence PrependInterval(float seconds);
  Sequence AppendCallback(std::function<void()> callback);
  Sequence InsertCallback(float at, std::function<void()> callback);
  // At time 0, before anything else placed there (nothing moves).
  Sequence PrependCallback(std::function<void()> callback);

 private:
  Sequence(TweenManager* manager, uint32_t slot, uint32_t generation) : TweenApi(manager, slot, generation) {}
  SequenceCore* Edit() const;
  TweenCore* Member(const TweenRef& member) const;
  friend class TweenManager;
};

}  // namespace tulvi::engine
