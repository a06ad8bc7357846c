#pragma once
// Animator: plays the states of an AnimatorController on its object. Each state's clip sets the sprite of
// the object's SpriteTarget (SpriteRenderer, UI Image or an ISpriteTarget) frame by frame, writes its
// property tracks, and calls the handlers registered for its key-frame events. Animators advance in the
// Update phase, after the components' Update (AnimatorSystem), by game time (or unscaled time).
//
// Timing on a fixed step: entering a state shows its first frame at once; each tick then moves the time
// on and fires the events whose time lies in (before, after], the state's first tick including its start
// time. A looping clip starts its next pass on the tick that reaches its length (events at its length,
// then those at 0, fire on that tick). A clip that does not loop stops at its end, firing events placed
// exactly at its length, and holds its last frame. After the clip events, transitions are checked (at
// most one per tick). The first frame is set only when it changes, so code may set the sprite itself
// between frames.

//
// Disabling the component pauses it where it is; deactivating the object rewinds it: it starts again in
// the default state when activated (as Rebind).
//
//   animator->SetController(controller);
//   animator->AddEventListener("AnimationCallback", this, [this](const AnimationEvent&) { OnStep(); });
//   animator->SetTrigger("AnimDrag");
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/sprite_target.h"

namespace tulvi::engine {

enum class EAnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  using Handler = std::function<void(const AnimationEvent&)>;

  float speed = 1;
  EAnimatorUpdateMode updateMode = EAnimatorUpdateMode::Normal;

  const AnimatorControllerPtr& controller() const { return _controller; }
  // Sets the controller and rebinds (default state, default parameters).
  void SetController(AnimatorControllerPtr controller);
  // Shortcut: a controller with one state per clip (the first is the default).
  void SetClips(const std::vector<AnimationClipPtr>& clips);

  // Enters the state at normalizedTime (0: its start). An unknown state is logged and ignored.
  void Play(std::string_view state, float normalizedTime = 0);
  // Back to the default state from its start, parameters at their defaults ("rewind").
  void Rebind();
  // Moves the animation on by seconds at once, as the frame loop does. (The component's own per-frame
  // Update stays: the animator system drives this one.)
  using Component::Update;
  void Update(float seconds);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  bool IsInState(std::string_view name) const { return State() && State()->name == name; }
  const std::string& CurrentStateName() const;
  // Time in the current state in clip lengths (1.5: half way through the second pass of a loop).
  float NormalizedTime() const;
  // Seconds into the current clip pass.
  float StateTime() const { return static_cast<float>(_timeMicros / 1e6); }
  // The current clip has ended (never for a looping clip).
  bool IsFinished() const;

  // Recorded playback: the animator stops moving by itself; playbackTime (seconds in the current state)
  // decides what it shows. StopPlayback goes back to normal play from where it was.
  void StartPlayback();
  void StopPlayback();
  bool IsInPlayback() const { return _playback; }
  void SetPlaybackTime(float seconds);

  // Key-frame event handlers by function name; with an owner, the handler dies with it. Several handlers
  // of one name are called in the order added. An event with no handler is logged once per name.
  uint64_t AddEventListener(std::string functionName, Handler handler);
  uint64_t AddEventListener(std::string functionName, const Component* owner, Handler handler);
  void RemoveEventListener(uint64_t id);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;
  struct Listener {
    uint64_t id;
    std::string name;
    Ref<Component> owner;
    bool owned;
    Handler handler;
  };

  const AnimatorState* State() const;
  void Tick(int64_t gameMicros, int64_t unscaledMicros);
  void Advance(int64_t micros);
  void Enter(const AnimatorState* state, int64_t atMicros);
  void Sample();
  // Fires the events in (from, to], or [from, to] when inclusive; false when a handler changed the state
  // or disabled the animator (then the time stays at that event).
  bool FireWindow(int64_t from, int64_t to, bool inclusive);
  void Dispatch(const AnimationEvent& e);
  void CheckTransitions();
  bool Holds(const AnimatorTransition::Condition& c) const;
  int64_t LengthMicros() const;
  float Value(std::string_view name) const;
  void SetValue(std::string_view name, float value, EAnimatorParameter expected);

  AnimatorControllerPtr _controller;
  int _stateIndex = -1;  // in the controller's states
  std::map<std::string, float, std::less<>> _values;
  int64_t _timeMicros = 0;     // in the current pass of the clip
  int64_t _elapsedMicros = 0;  // in the state, all passes
  bool _fresh = true;          // the state's start time has not been fired yet
  uint64_t _serial = 0;        // counts state entries
  int _shownFrame = -1;
  uint64_t _shownSerial = 0;
  bool _playback = false;
  bool _rebindOnEnable = true;
  SpriteTarget _target;
  std::vector<Listener> _listeners;
  uint64_t _nextListener = 1;
  std::vector<std::string> _warnedEvents;
};

}  // namespace tulvi::engine
