/*
 * Holds the state graph as plain lists that builder calls append to and the Animator searches by
 * name. Names are not checked when added; lookups scan from the front, so the earlier of two equal
 * names is found. Lookups return pointers into the lists, so a later addition to the same list can
 * leave them dangling.
 */
#include "engine/animation/animator_controller.h"

namespace tulvi::engine {

AnimatorTransition& AnimatorTransition::When(std::string parameter, EAnimatorCondition mode,
                                             float threshold) {
  // Conditions add up: all of them must hold for the transition to be taken.
  conditions.push_back({std::move(parameter), mode, threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::AtExitTime(float normalized) {
  hasExitTime = true;
  exitTime = normalized;
  return *this;
}

std::shared_ptr<AnimatorController> AnimatorController::FromClips(
    const std::vector<AnimationClipPtr>& clips) {
  auto c = std::make_shared<AnimatorController>();
  // Null clips are skipped, so the default is the first clip that is not null.
  for (const AnimationClipPtr& clip : clips)
    if (clip) c->AddState(clip->name, clip);
  return c;
}

AnimatorController& AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
  states.push_back({std::move(name), std::move(clip), speed});
  return *this;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions.push_back(std::move(t));
  // The reference is good until the next AddTransition, which may move the list, so chain When and
  // AtExitTime onto it at once.
  return transitions.back();
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  parameters.push_back({std::move(name), EAnimatorParameter::Bool, defaultValue ? 1.0f : 0.0f});
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  parameters.push_back({std::move(name), EAnimatorParameter::Trigger, 0});
  return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
  // Values are kept as floats, which hold integers exactly up to 16777216.
  parameters.push_back({std::move(name), EAnimatorParameter::Int, static_cast<float>(defaultValue)});
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  parameters.push_back({std::move(name), EAnimatorParameter::Float, defaultValue});
  return *this;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

const std::string& AnimatorController::DefaultStateName() const {
  // Static because a reference is returned and must outlive the call.
  static const std::string NONE;
  if (!defaultState.empty()) return defaultState;
  return states.empty() ? NONE : states.front().name;
}

}  // namespace tulvi::engine
