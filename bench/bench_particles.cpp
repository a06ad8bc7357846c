// Particle systems: one frame's simulation of a few thousand live particles, and drawing them into a list.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/particles/particle_system.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

// A confetti-like spray held at a steady count: as many born per second as die.
ParticleSystem* Spray(int count) {
  GameObject* go = GameObject::Create("spray");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.maxParticles = count;
  ps->main.startLifetime = FloatRange(1.5f, 2.5f);
  ps->main.startSpeed = FloatRange(2, 5);
  ps->main.startSize = FloatRange(0.1f, 0.3f);
  ps->main.gravityModifier = 0.5f;
  ps->shape.shape = EParticleShape::Circle;
  ps->emission.rateOverTime = count / 2.0f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color.keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size.keys = {{0, 1}, {1, 0.2f}};
  ps->rotationOverLifetime.enabled = true;
  ps->rotationOverLifetime.angularVelocity = FloatRange(-180, 180);
  go->SetActive(true);
  ps->Play();
  for (int i = 0; i < 180; ++i) ps->Simulate(1.0f / 60.0f);  // three seconds: the count has settled
  return ps;
}

void BM_ParticleStep(benchmark::State& state) {
  TestHarness harness;
  ParticleSystem* ps = Spray(static_cast<int>(state.range(0)));
  for (auto _ : state) ps->Simulate(1.0f / 60.0f);
  state.counters["particles"] = ps->particleCount();
  state.SetItemsProcessed(state.iterations() * ps->particleCount());
}
BENCHMARK(BM_ParticleStep)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_ParticleSubmit(benchmark::State& state) {
  TestHarness harness;
  ParticleSystem* ps = Spray(static_cast<int>(state.range(0)));
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    ps->Submit(list, RenderView{});
    benchmark::DoNotOptimize(list.TriangleCount());
  }
  state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleSubmit)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tulvi::engine

BENCHMARK_MAIN();
