// One tween tick with many running tweens: the per-frame cost of the tween pass alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_manager.h"

namespace tulvi::engine {
namespace {

// Stands in for an object behind a weak reference: the tweens ask whether it is alive before each write.
struct Body {
  Vector3 position{0, 0, 0};
  float alpha = 1;
  bool alive = true;
};

TweenTarget TargetOf(Body& body) {
  return TweenTarget{&body, [&body] { return body.alive; }};
}

// Endless moves with yoyo loops and a liveness check: the common shape of the game's motions.
void BM_TickRunningMoves(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool allEasings = state.range(1) != 0;
  TweenManager tweens;
  tweens.SetCapacity(count, 0);
  std::vector<Body> bodies(count);
  for (int i = 0; i < count; ++i) {
    Body& b = bodies[i];
    tweens
        .To<Vector3>([&b] { return b.position; }, [&b](const Vector3& p) { b.position = p; },
                     Vector3(1.0f + i % 7, 2, 0), 0.5f + (i % 10) * 0.1f)
        .SetEase(allEasings ? static_cast<EEase>(i % Ease::COUNT) : EEase::OutQuad)
        .SetLoops(-1, ELoopType::Yoyo)
        .SetTarget(TargetOf(b));
  }
  tweens.Tick(0.01f, 0.01f);
  for (auto _ : state) tweens.Tick(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
// Second argument: 1 spreads every easing over the tweens (elastic, bounce, ...), 0 uses the default one.
BENCHMARK(BM_TickRunningMoves)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMicrosecond);

// A mix like a busy screen: moves, fades, and sequences (four members each) counted by their members.
void BM_TickMixedWithSequences(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TweenManager tweens;
  std::vector<Body> bodies(count);
  int made = 0;
  for (int i = 0; made < count; ++i) {
    Body& b = bodies[i];
    auto move = [&tweens, &b](float x, float d) {
      return tweens.To<Vector3>([&b] { return b.position; }, [&b](const Vector3& p) { b.position = p; },
                                Vector3(x, 0, 0), d);
    };
    if (i % 2 == 0) {
      tweens.NewSequence()
          .Append(move(1, 0.25f))
          .Join(tweens.To<float>([&b] { return b.alpha; }, [&b](const float& a) { b.alpha = a; }, 0.0f, 0.5f))
          .AppendInterval(0.1f)
          .Append(move(-1, 0.5f).SetEase(EEase::OutBack))
          .AppendCallback([] {})
          .Append(move(0, 0.25f))
          .SetLoops(-1)
          .SetTarget(TargetOf(b));
      made += 4;
    } else {
      tweens.To<float>([&b] { return b.alpha; }, [&b](const float& a) { b.alpha = a; }, 0.0f, 0.7f)
          .SetLoops(-1, ELoopType::Yoyo)
          .SetTarget(TargetOf(b));
      made += 1;
    }
  }
  tweens.Tick(0.01f, 0.01f);
  for (auto _ : state) tweens.Tick(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TickMixedWithSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tulvi::engine

BENCHMARK_MAIN();
