#pragma once
// A sequence: member tweens and callbacks placed on one timeline. Moving the sequence remaps its time onto
// each member; a step is cut at every member's start and end so that members finish at their end values and
// callbacks fire in time order however large the step. Internal to engine/tween.
#include <functional>
#include <vector>

#include "engine/tween/tween_core.h"

namespace tulvi::engine {

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    double start = 0;
    double end = 0;
    TweenCore* tween = nullptr;      // owned by the manager's slots, freed with the sequence
    std::function<void()> callback;  // when tween is null
  };

  SequenceCore() : TweenCore(true) { ease = EEase::Linear; }

  const std::vector<Item>& Items() const { return _items; }
  // Members can be added until the sequence first plays, and never to a nested sequence.
  bool CanEdit() const { return !startupDone && parent == nullptr && !killed; }

  // True when `member` may join: a fresh root tween of no sequence, and this sequence still editable. Logs
  // why not.
  bool Accepts(const TweenCore& member) const;
  // Adds a fresh root tween at `at` seconds (its delay moves it later); false (and a warning) when refused.
  // `front` places it before members starting at the same time.
  bool InsertTween(double at, TweenCore& member, bool front = false);
  void InsertCallback(double at, std::function<void()> callback, bool front = false);
  // Moves every member later by `by` seconds, making room at the start.
  void Shift(double by);
  void AppendInterval(double interval);

  double LastInsertTime() const { return _lastInsertTime; }
  void SetLastInsertTime(double at) { _lastInsertTime = at; }

  void MarkKilled() override;
  void PrepareNextIncrement() override;

 protected:
  bool Startup() override { return true; }
  bool Advance(double to, EMode mode) override;
  bool ApplyRewind() override;

 private:
  struct Pass {
    TweenCore* root;
    uint32_t epoch;
    bool Interrupted() const { return root->killed || root->epoch != epoch; }
  };

  bool RewindMembers();
  void PrepareMembersForNextLoop();
  bool ApplyRange(const Pass& pass, int loop, double from, double to, EMode mode, bool inclusiveStart);
  bool Forward(const Pass& pass, double from, double to, bool inclusiveStart, EMode mode);
  bool Backward(const Pass& pass, double from, double to, EMode mode);
  bool ForwardStep(const Pass& pass, double from, double to, bool inclusiveStart, EMode mode);
  bool BackwardStep(const Pass& pass, double from, double to, EMode mode);
  double Remap(double t) const;
  void CollectMarks(double low, double high, bool descending);
  bool Finish(EMode mode);

  std::vector<Item> _items;  // by start time, insertion order among equals
  std::vector<double> _marks;
  double _lastInsertTime = 0;
};

}  // namespace tulvi::engine
