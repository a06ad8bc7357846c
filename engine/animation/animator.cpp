/*
 * Plays one controller state at a time on a clock of whole microseconds. Update and Tick feed
 * Advance, which scales the step, fires the due events through FireWindow, moves the time, shows
 * the result with Sample and then lets CheckTransitions pick a next state. State changes go
 * through Enter, which raises _serial; FireWindow compares that counter after each handler to
 * learn that the state changed beneath it. During playback both entry points do nothing and
 * SetPlaybackTime places the time instead.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/animation/animator_system.h"

namespace tulvi::engine {
namespace {

// Whole microseconds let event times and clip ends be compared exactly: 1/12 s becomes 83333. NaN
// and infinity become 0.
int64_t ToMicros(double seconds) {
  return std::isfinite(seconds) ? static_cast<int64_t>(std::llround(seconds * 1e6)) : 0;
}

}  // namespace

void Animator::SetController(AnimatorControllerPtr controller) {
  _controller = std::move(controller);
  Rebind();
  // Rebind has just entered the default state. Left set, the flag would make the next OnEnable
  // rewind again and drop parameters or a Play made in between.
  _rebindOnEnable = false;
}

void Animator::SetClips(const std::vector<AnimationClipPtr>& clips) {
  SetController(AnimatorController::FromClips(clips));
}

const AnimatorState* Animator::State() const {
  // Checked on each call, since the controller is shared and its state list is public, so it may
  // have shrunk since Enter.
  if (!_controller || _stateIndex < 0 || _stateIndex >= static_cast<int>(_controller->states.size()))
    return nullptr;
  return &_controller->states[static_cast<size_t>(_stateIndex)];
}

void Animator::Rebind() {
  _values.clear();
  _stateIndex = -1;
  if (!_controller) return;
  for (const AnimatorParameter& p : _controller->parameters) _values[p.name] = p.defaultValue;
  // The parameters are reset first. Without a matching state FindState gives null and Enter leaves
  // the animator with no state.
  Enter(_controller->FindState(_controller->DefaultStateName()), 0);
}

void Animator::Play(std::string_view name, float normalizedTime) {
  const AnimatorState* state = _controller ? _controller->FindState(name) : nullptr;
  if (!state) {
    Log::Warning("Animator on {}: no state {}", Name(), name);
    return;
  }
  int64_t len = state->clip ? ToMicros(state->clip->length()) : 0;
  // For a 2 s clip and 0.5 this gives 0.5 * 2000000 / 1e6 = 1 s, so 1000000. Values outside 0 to 1
  // are clamped to the clip's ends, and a state without a clip starts at 0.
  Enter(state, std::clamp<int64_t>(
                   ToMicros(static_cast<double>(normalizedTime) * static_cast<double>(len) / 1e6), 0, len));
}

void Animator::Update(float seconds) {
  if (!_playback) Advance(ToMicros(seconds));
}

void Animator::Tick(int64_t gameMicros, int64_t unscaledMicros) {
  if (!_playback) Advance(updateMode == EAnimatorUpdateMode::Normal ? gameMicros : unscaledMicros);
}

int64_t Animator::LengthMicros() const {
  return State() && State()->clip ? ToMicros(State()->clip->length()) : 0;
}

float Animator::NormalizedTime() const {
  int64_t len = LengthMicros();
  if (!State()) return 0;
  // A state with no clip or an empty one counts as one full pass, so an exit time of 1 is met at
  // its first check.
  return len > 0 ? static_cast<float>(static_cast<double>(_elapsedMicros) / static_cast<double>(len)) : 1.0f;
}

bool Animator::IsFinished() const {
  if (!State() || !State()->clip) return true;
  return !State()->clip->loop && _timeMicros >= LengthMicros();
}

const std::string& Animator::CurrentStateName() const {
  static const std::string NONE;
  return State() ? State()->name : NONE;
}

void Animator::Enter(const AnimatorState* state, int64_t atMicros) {
  // The index is the pointer's distance from the start of the list, so state must point into the
  // current controller's states.
  _stateIndex = state && _controller ? static_cast<int>(state - _controller->states.data()) : -1;
  _timeMicros = atMicros;
  _elapsedMicros = atMicros;
  _fresh = true;
  // Raised even when the same state is entered again, so a restart is also noticed and its first
  // frame is written again.
  ++_serial;
  Sample();
}

void Animator::Advance(int64_t micros) {
  if (!State() || micros <= 0) return;
  // Negative speeds count as 0 and hold the animation. A step of 20000 at animator speed 2 and
  // state speed 0.5 stays 20000.
  auto d = static_cast<int64_t>(
      std::llround(static_cast<double>(micros) * std::max(0.0f, speed) * std::max(0.0f, State()->speed)));
  if (d <= 0) return;
  int64_t len = LengthMicros();
  bool loop = State()->clip && State()->clip->loop && len > 0;
  int64_t next = _timeMicros + d;
  // Cleared before any handler runs: a handler that enters a state sets it to true again, and that
  // value must survive for the new state's first tick.
  bool fresh = std::exchange(_fresh, false);
  // Once a clip that does not loop rests at its end, the window is (len, len], which is empty, so
  // its end events do not repeat.
  if (!FireWindow(_timeMicros, std::min(next, len), fresh)) return;
  if (loop) {
    // Reaching the length starts the next pass at once: its events at 0 fire on that tick.
    for (int guard = 0; next >= len && guard < 1000; ++guard) {
      // With len 1000000 and next 2300000, the passes here fire [0, 1000000] and then [0, 300000],
      // leaving next at 300000. The guard limits one step to 1000 passes.
      next -= len;
      _timeMicros = 0;
      if (!FireWindow(0, std::min(next, len), true)) return;
    }
  } else {
    next = std::min(next, len);
  }
  _timeMicros = next;
  // The whole step counts even where the time was held at the clip's end, so an exit time of 1.5
  // is still reached while the last frame stays up.
  _elapsedMicros += d;
  Sample();
  CheckTransitions();
}

bool Animator::FireWindow(int64_t from, int64_t to, bool inclusive) {
  if (!State() || !State()->clip) return true;
  std::vector<std::pair<int64_t, const AnimationEvent*>> due;
  for (const AnimationEvent& e : State()->clip->events) {
    int64_t t = ToMicros(e.time);
    if ((inclusive ? t >= from : t > from) && t <= to) due.emplace_back(t, &e);
  }
  // Events may have been added in any time order; those with equal times keep the order they were
  // added in.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  uint64_t serial = _serial;
  // The pointers in due lead into this clip's events, so it must stay alive until the loop ends.
  AnimationClipPtr keep = State()->clip;  // a handler may swap the controller
  for (const auto& [t, e] : due) {
    AnimationEvent copy = *e;
    Dispatch(copy);
    if (_serial != serial) return false;  // a handler entered another state
    if (!IsActiveAndEnabled() || _playback) {
      // Paused by a handler: hold at this event (later events of the window come when it goes on).
      _elapsedMicros += t - _timeMicros;
      // The next window opens just after this time, so the event that paused the animator does not
      // fire twice.
      _timeMicros = t;
      Sample();
      return false;
    }
  }
  return true;
}

void Animator::Dispatch(const AnimationEvent& e) {
  // Handlers are copied out before the calls because one of them may add or remove listeners,
  // which would upset a walk over _listeners.
  std::vector<Handler> handlers;
  // The owned flag tells a listener added without an owner, which stays, from one whose owner is
  // gone, which is dropped here.
  std::erase_if(_listeners, [](const Listener& l) { return l.owned && !l.owner; });
  for (const Listener& l : _listeners)
    if (l.name == e.functionName) handlers.push_back(l.handler);
  if (handlers.empty()) {
    if (std::find(_warnedEvents.begin(), _warnedEvents.end(), e.functionName) == _warnedEvents.end()) {
      _warnedEvents.push_back(e.functionName);
      Log::Warning("Animator on {}: animation event {} has no receiver", Name(), e.functionName);
    }
    return;
  }
  for (const Handler& h : handlers) h(e);
}

void Animator::Sample() {
  if (!State() || !State()->clip) return;
  const AnimationClip& clip = *State()->clip;
  float t = static_cast<float>(_timeMicros / 1e6);
  int frame = clip.FrameAt(t);
  // The serial is compared too, so a new state writes its sprite even when its frame index equals
  // the last one shown.
  if (frame >= 0 && (frame != _shownFrame || _serial != _shownSerial)) {
    // The target is looked up on first need, kept, and looked up again once it is no longer valid.
    if (!_target.IsValid()) _target = SpriteTarget::Find(*GetGameObject());
    _target.SetSprite(clip.frames[static_cast<size_t>(frame)]);
    _shownFrame = frame;
    _shownSerial = _serial;
  }
  for (const AnimationClip::Track& track : clip.tracks) {
    Transform* tr = track.path.empty() ? GetTransform() : GetTransform()->Find(track.path);
    // A track whose child is not found is skipped; the other tracks still apply.
    if (!tr) continue;
    float v = track.curve.Evaluate(t);
    switch (track.property) {
      case EAnimatedProperty::LocalPositionX:
      case EAnimatedProperty::LocalPositionY: {
        // Read, change one axis, write back: the axes without a track keep what other code gave
        // them.
        Vector3 p = tr->LocalPosition();
        (track.property == EAnimatedProperty::LocalPositionX ? p.x : p.y) = v;
        tr->SetLocalPosition(p);
        break;
      }
      case EAnimatedProperty::LocalScaleX:
      case EAnimatedProperty::LocalScaleY: {
        Vector3 s = tr->LocalScale();
        (track.property == EAnimatedProperty::LocalScaleX ? s.x : s.y) = v;
        tr->SetLocalScale(s);
        break;
      }
      case EAnimatedProperty::LocalRotationZ: {
        Vector3 e = tr->LocalEulerAngles();
        e.z = v;
        tr->SetLocalEulerAngles(e);
        break;
      }
      case EAnimatedProperty::ColorAlpha: {
        SpriteTarget target = SpriteTarget::Find(*tr->GetGameObject());
        Color c = target.GetColor();
        c.a = v;
        target.SetColor(c);
        break;
      }
    }
  }
}

bool Animator::Holds(const AnimatorTransition::Condition& c) const {
  // An undeclared parameter reads as 0, so IfNot holds for it and If does not.
  float v = Value(c.parameter);
  switch (c.mode) {
    case EAnimatorCondition::If:
      return v != 0;
    case EAnimatorCondition::IfNot:
      return v == 0;
    case EAnimatorCondition::Greater:
      return v > c.threshold;
    case EAnimatorCondition::Less:
      return v < c.threshold;
    case EAnimatorCondition::Equals:
      return v == c.threshold;
    case EAnimatorCondition::NotEqual:
      return v != c.threshold;
  }
  return false;
}

// Transitions are tried in the order they were added, and the first that passes wins.
void Animator::CheckTransitions() {
  if (!_controller || !State()) return;
  float normalized = NormalizedTime();
  for (const AnimatorTransition& t : _controller->transitions) {
    // A transition from any state skips the state it leads to, or it would restart that state on
    // every tick. One that names its from state may lead back to itself.
    if (t.from.empty() ? t.to == State()->name : t.from != State()->name) continue;
    // Without an exit time at least one condition is required. The 1e-6 absorbs float rounding at
    // the exit point.
    if (t.hasExitTime ? normalized + 1e-6f < t.exitTime : t.conditions.empty()) continue;
    if (!std::all_of(t.conditions.begin(), t.conditions.end(), [this](const auto& c) { return Holds(c); }))
      continue;
    const AnimatorState* next = _controller->FindState(t.to);
    if (!next) {
      Log::Warning("Animator on {}: transition to unknown state {}", Name(), t.to);
      continue;
    }
    // Triggers are used up only now, when the move is certain. A transition that failed a
    // condition or has an unknown target leaves them set.
    for (const auto& c : t.conditions) {
      const AnimatorParameter* p = _controller->FindParameter(c.parameter);
      if (p && p->type == EAnimatorParameter::Trigger) _values[c.parameter] = 0;
    }
    Enter(next, 0);
    return;
  }
}

float Animator::Value(std::string_view name) const {
  auto it = _values.find(name);
  return it == _values.end() ? 0.0f : it->second;
}

// Setters accept only a declared parameter of the same kind; otherwise the stored value stays as
// it was. Getters do not check the kind.
void Animator::SetValue(std::string_view name, float value, EAnimatorParameter expected) {
  const AnimatorParameter* p = _controller ? _controller->FindParameter(name) : nullptr;
  if (!p || p->type != expected) {
    Log::Warning("Animator on {}: no parameter {} of that kind", Name(), name);
    return;
  }
  _values[p->name] = value;
}

void Animator::SetTrigger(std::string_view name) {
  SetValue(name, 1, EAnimatorParameter::Trigger);
}
void Animator::ResetTrigger(std::string_view name) {
  SetValue(name, 0, EAnimatorParameter::Trigger);
}
void Animator::SetBool(std::string_view name, bool value) {
  SetValue(name, value ? 1.0f : 0.0f, EAnimatorParameter::Bool);
}
bool Animator::GetBool(std::string_view name) const {
  return Value(name) != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
  SetValue(name, static_cast<float>(value), EAnimatorParameter::Int);
}
int Animator::GetInteger(std::string_view name) const {
  return static_cast<int>(Value(name));
}
void Animator::SetFloat(std::string_view name, float value) {
  SetValue(name, value, EAnimatorParameter::Float);
}
float Animator::GetFloat(std::string_view name) const {
  return Value(name);
}

void Animator::StartPlayback() {
  _playback = true;
}
void Animator::StopPlayback() {
  _playback = false;
}

void Animator::SetPlaybackTime(float seconds) {
  if (!_playback) return;
  // Clamped to the clip, or to 0 without one. Only the picture follows: no events fire and no
  // transitions are checked.
  _timeMicros = std::clamp<int64_t>(ToMicros(seconds), 0, LengthMicros());
  Sample();
}

uint64_t Animator::AddEventListener(std::string functionName, Handler handler) {
  uint64_t id = _nextListener++;
  _listeners.push_back({id, std::move(functionName), nullptr, false, std::move(handler)});
  return id;
}

uint64_t Animator::AddEventListener(std::string functionName, const Component* owner, Handler handler) {
  uint64_t id = _nextListener++;
  _listeners.push_back(
      {id, std::move(functionName), Ref<Component>(const_cast<Component*>(owner)), true, std::move(handler)});
  return id;
}

void Animator::RemoveEventListener(uint64_t id) {
  std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

void Animator::OnEnable() {
  AnimatorSystem::Default().Add(this);
  // The flag starts true, so the first enable also enters the default state if no controller was
  // set before it.
  if (std::exchange(_rebindOnEnable, false)) Rebind();
}

void Animator::OnDisable() {
  if (Engine* engine = Engine::Current())
    if (auto* system = engine->GetSystem<AnimatorSystem>()) system->Remove(this);
  // An object still active means that only the component was switched off, so state and time are
  // kept.
  if (!GetGameObject()->ActiveInHierarchy()) _rebindOnEnable = true;
}

}  // namespace tulvi::engine
