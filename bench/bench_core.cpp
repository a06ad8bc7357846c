// Frame-step cost of the engine core. Each benchmark builds a headless engine on the virtual clock,
// fills it, and times single Step() calls.
#include <benchmark/benchmark.h>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_harness.h"
#include "engine/tween/transform_tweens.h"

namespace tulvi::engine {
namespace {

// Owner of the benchmark's timed sequences: one object each, as game objects would hold them.
class Waiter : public Component {
 public:
  Task CWaitLong() { co_await WaitForSeconds(1e6f); }
  Task CEveryFrame() {
    while (true) co_await WaitForNextFrame();
  }
  Task CPoll(const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
  }
};

class Spinner : public Component {
 protected:
  void Update() override { GetTransform()->Rotate({0, 0, 1}); }
};

// The scene of a frame-step benchmark; later subsystems add their load (tweens, sprites) here.
struct CoreLoad {
  int waitingCoroutines = 0;   // sequences in a long timed wait
  int pollingCoroutines = 0;   // sequences in WaitUntil, polled every frame
  int resumingCoroutines = 0;  // sequences resumed every frame
  int updatingComponents = 0;  // components with an Update that moves their object
  int runningTweens = 0;       // endless transform tweens: moves, pulses and turns, one object each
};

void Populate(const CoreLoad& load) {
  static const bool never = false;
  Transform* root = GameObject::Create("BenchRoot")->GetTransform();
  for (int i = 0; i < load.waitingCoroutines; ++i) {
    Waiter* w = GameObject::Create("w", root)->AddComponent<Waiter>();
    w->StartCoroutine(w->CWaitLong());
  }
  for (int i = 0; i < load.pollingCoroutines; ++i) {
    Waiter* w = GameObject::Create("p", root)->AddComponent<Waiter>();
    w->StartCoroutine(w->CPoll(&never));
  }
  for (int i = 0; i < load.resumingCoroutines; ++i) {
    Waiter* w = GameObject::Create("r", root)->AddComponent<Waiter>();
    w->StartCoroutine(w->CEveryFrame());
  }
  for (int i = 0; i < load.updatingComponents; ++i) GameObject::Create("s", root)->AddComponent<Spinner>();
  for (int i = 0; i < load.runningTweens; ++i) {
    Transform& t = *GameObject::Create("t", root)->GetTransform();
    const float duration = 0.5f + static_cast<float>(i % 10) * 0.1f;
    switch (i % 3) {
      case 0:
        DOLocalMove(t, Vector3(1.0f + i % 5, 2, 0), duration).SetLoops(-1, ELoopType::Yoyo);
        break;
      case 1:
        DOScale(t, 1.2f, duration).SetEase(EEase::OutBack).SetLoops(-1, ELoopType::Yoyo);
        break;
      default:
        DOLocalRotate(t, Vector3(0, 0, -360), 1.5f, ERotateMode::FastBeyond360)
            .SetEase(EEase::Linear)
            .SetLoops(-1, ELoopType::Incremental);
    }
  }
}

void RunFrameSteps(benchmark::State& state, const CoreLoad& load) {
  TestHarness harness;
  Populate(load);
  harness.RunFrames(2);  // past every Start
  for (auto _ : state) harness.RunFrames(1);
  state.SetItemsProcessed(state.iterations());
}

void BM_FrameStep_WaitingCoroutines(benchmark::State& state) {
  RunFrameSteps(state, {.waitingCoroutines = static_cast<int>(state.range(0))});
}
BENCHMARK(BM_FrameStep_WaitingCoroutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameStep_PollingCoroutines(benchmark::State& state) {
  RunFrameSteps(state, {.pollingCoroutines = static_cast<int>(state.range(0))});
}
BENCHMARK(BM_FrameStep_PollingCoroutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameStep_ResumingCoroutines(benchmark::State& state) {
  RunFrameSteps(state, {.resumingCoroutines = static_cast<int>(state.range(0))});
}
BENCHMARK(BM_FrameStep_ResumingCoroutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameStep_UpdatingComponents(benchmark::State& state) {
  RunFrameSteps(state, {.updatingComponents = static_cast<int>(state.range(0))});
}
BENCHMARK(BM_FrameStep_UpdatingComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The frame the game must afford: 10,000 running tweens and 1,000 waiting sequences (goal: under 1 ms).
void BM_FrameStep_TweensAndWaitingCoroutines(benchmark::State& state) {
  RunFrameSteps(state, {.waitingCoroutines = 1000, .runningTweens = static_cast<int>(state.range(0))});
}
BENCHMARK(BM_FrameStep_TweensAndWaitingCoroutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StartAndStopCoroutine(benchmark::State& state) {
  TestHarness harness;
  Waiter* w = GameObject::Create("w")->AddComponent<Waiter>();
  for (auto _ : state) {
    CoroutineHandle h = w->StartCoroutine(w->CWaitLong());
    h.Stop();
  }
}
BENCHMARK(BM_StartAndStopCoroutine);

}  // namespace
}  // namespace tulvi::engine

BENCHMARK_MAIN();
