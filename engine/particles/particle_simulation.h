#pragma once
// ParticleSimulation: moves every enabled ParticleSystem of an active object on by the frame's time, in the
// LateUpdate phase after the components' LateUpdate. Installed on the running engine by the first particle
// system that becomes enabled.
#include "engine/core/frame_phase.h"
#include "engine/render/component_registry.h"

namespace tulvi::engine {

class ParticleSystem;

class ParticleSimulation final : public ISystem {
 public:
  static ParticleSimulation& Default();

  void Add(ParticleSystem* item) { _registry.Add(item); }
  void Remove(ParticleSystem* item) { _registry.Remove(item); }
  int Count() const { return _registry.Count(); }

  void Tick(EFramePhase phase) override;

 private:
  ComponentRegistry<ParticleSystem> _registry;
};

}  // namespace tulvi::engine
