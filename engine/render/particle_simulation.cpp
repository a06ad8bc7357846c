/*
 * Keeps weak references to particle systems and ticks the living ones once per frame with both
 * scaled and unscaled time.
 */
#include "engine/render/particle_simulation.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"

namespace tulvi::engine {

ParticleSimulation& ParticleSimulation::Default() {
  Engine* engine = Engine::Current();
  if (ParticleSimulation* existing = engine->GetSystem<ParticleSimulation>()) return *existing;
  return engine->AddSystem(std::make_unique<ParticleSimulation>(), {EFramePhase::LateUpdate}, 100);
}

void ParticleSimulation::Add(ParticleSystem* system) {
  // A system added twice would otherwise be ticked twice per frame.
  if (std::find(_systems.begin(), _systems.end(), Ref<ParticleSystem>(system)) == _systems.end())
    _systems.emplace_back(system);
}

void ParticleSimulation::Remove(ParticleSystem* system) {
  std::erase(_systems, Ref<ParticleSystem>(system));
}

void ParticleSimulation::Tick(EFramePhase) {
  const FrameTime& time = Engine::Current()->GetTime();
  // Microseconds to seconds: 16000 becomes 0.016.
  float game = static_cast<float>(time.DeltaMicros() / 1e6);
  float unscaled = static_cast<float>(time.UnscaledDeltaMicros() / 1e6);
  std::erase_if(_systems, [](const Ref<ParticleSystem>& s) { return !s; });
  // A snapshot: stop actions may destroy objects, and hooks may add systems.
  std::vector<Ref<ParticleSystem>> systems = _systems;
  // Each reference is resolved just before its tick, since an earlier tick may have destroyed the
  // object. Systems added meanwhile wait for the next frame.
  for (const Ref<ParticleSystem>& ref : systems)
    if (ParticleSystem* s = ref.Get()) s->Tick(game, unscaled);
}

}  // namespace tulvi::engine
