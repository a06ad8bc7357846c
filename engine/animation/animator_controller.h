#pragma once
// AnimatorController: the states an Animator moves between (each plays a clip at a speed), the parameters
// (bools, triggers, integers, floats) and the transitions that the parameters and the clips' ends drive.
// A trigger stays set until a transition uses it (or it is reset). Transitions are instant: frame
// animations have nothing to blend.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddState("Idle", idle).AddState("Press", press).AddState("Drag", drag);
//   c->AddTrigger("AnimDrag");
//   c->AddTransition("Press", "Drag").When("AnimDrag");
//   c->AddTransition("Drag", "Idle").AtExitTime(1);
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace tulvi::engine {

enum class EAnimatorParameter { Bool, Trigger, Int, Float };
enum class EAnimatorCondition { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  EAnimatorParameter type = EAnimatorParameter::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;
  float speed = 1;
};

struct AnimatorTransition {
  struct Condition {
    std::string parameter;
    EAnimatorCondition mode = EAnimatorCondition::If;
    float threshold = 0;
  };
  std::string from;  // empty: from any state
  std::string to;
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // in clip lengths spent in the state (1: the first pass ended)

  // Adds a condition: a bool or trigger being set (If), or a comparison with threshold.
  AnimatorTransition& When(std::string parameter, EAnimatorCondition mode = EAnimatorCondition::If,
                           float threshold = 0);
  AnimatorTransition& AtExitTime(float normalized);
};

class AnimatorController {
 public:
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimatorParameter> parameters;
  // The state entered on Rebind; the first state when empty.
  std::string defaultState;

  // A controller with one state per clip, named after it, the first one the default.
  static std::shared_ptr<AnimatorController> FromClips(const std::vector<AnimationClipPtr>& clips);

  AnimatorController& AddState(std::string name, AnimationClipPtr clip, float speed = 1);
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddInt(std::string name, int defaultValue = 0);
  AnimatorController& AddFloat(std::string name, float defaultValue = 0);

  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;
  const std::string& DefaultStateName() const;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace tulvi::engine
