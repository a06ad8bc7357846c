/*
 * Drives the particle systems from the frame loop, handing each both the game and the unscaled
 * delta in seconds so that it can choose its clock.
 */
#include "engine/particles/particle_simulation.h"

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"

namespace tulvi::engine {

ParticleSimulation& ParticleSimulation::Default() {
  Engine* engine = Engine::Current();
  if (ParticleSimulation* existing = engine->GetSystem<ParticleSimulation>()) return *existing;
  return engine->AddSystem(std::make_unique<ParticleSimulation>(), {EFramePhase::LateUpdate}, 100);
}

void ParticleSimulation::Tick(EFramePhase) {
  const FrameTime& time = Engine::Current()->GetTime();
  float game = static_cast<float>(time.DeltaMicros() / 1e6);
  float unscaled = static_cast<float>(time.UnscaledDeltaMicros() / 1e6);
  // Loops over a snapshot because a stop action can disable a system, which removes it from the
  // registry mid-loop.
  for (const Ref<ParticleSystem>& ref : _registry.Snapshot())
    if (ParticleSystem* s = ref.Get()) s->Tick(game, unscaled);
}

}  // namespace tulvi::engine
