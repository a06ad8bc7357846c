#pragma once
// ParticleSimulation: moves every enabled ParticleSystem of an active object on by the frame's time, in the
// LateUpdate phase after the components' LateUpdate. Installed on the running engine by the first particle
// system that becomes enabled.
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/core/ref.h"

namespace tulvi::engine {

class ParticleSystem;

class ParticleSimulation final : public ISystem {
 public:
  static ParticleSimulation& Default();

  void Add(ParticleSystem* system);
  void Remove(ParticleSystem* system);
  int Count() const { return static_cast<int>(_systems.size()); }

  void Tick(EFramePhase phase) override;

 private:
  std::vector<Ref<ParticleSystem>> _systems;
};

}  // namespace tulvi::engine
