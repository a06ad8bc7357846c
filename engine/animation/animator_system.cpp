/*
 * Finds or installs the current engine's animator system, then advances a snapshot of its
 * registered animators by the frame's scaled and unscaled times.
 */
#include "engine/animation/animator_system.h"

#include "engine/core/engine.h"
#include "engine/animation/animator.h"

namespace tulvi::engine {

AnimatorSystem& AnimatorSystem::Default() {
  Engine* engine = Engine::Current();
  if (AnimatorSystem* existing = engine->GetSystem<AnimatorSystem>()) return *existing;
  return engine->AddSystem(std::make_unique<AnimatorSystem>(), {EFramePhase::Update}, 50);
}

void AnimatorSystem::Tick(EFramePhase) {
  const FrameTime& time = Engine::Current()->GetTime();
  for (const Ref<Animator>& ref : _registry.Snapshot()) {
    Animator* a = ref.Get();
    // Checked at each animator's turn, so one disabled earlier in this loop is skipped.
    if (a && a->IsActiveAndEnabled()) a->Tick(time.DeltaMicros(), time.UnscaledDeltaMicros());
  }
}

}  // namespace tulvi::engine
