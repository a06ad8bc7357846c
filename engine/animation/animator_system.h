#pragma once
// AnimatorSystem: moves every enabled Animator of an active object on once per frame, in the Update phase
// after the components' Update. Installed on the running engine by the first animator enabled.
#include "engine/core/frame_phase.h"
#include "engine/render/component_registry.h"

namespace tulvi::engine {

class Animator;

class AnimatorSystem final : public ISystem {
 public:
  static AnimatorSystem& Default();

  void Add(Animator* item) { _registry.Add(item); }
  void Remove(Animator* item) { _registry.Remove(item); }
  int Count() const { return _registry.Count(); }

  void Tick(EFramePhase phase) override;

 private:
  ComponentRegistry<Animator> _registry;
};

}  // namespace tulvi::engine
