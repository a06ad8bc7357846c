/*
 * Forwards a component's lookups to its GameObject and its state changes to the current Lifecycle,
 * which decides when hooks run. Without an owner, lookups give null or empty results; without a
 * Lifecycle, destroy and coroutine requests do nothing. Two flags matter here: _enabled is what
 * the caller asked for, _enabledState is what has taken effect, and this code writes only the
 * first.
 */
#include "engine/core/component.h"

#include "engine/core/coroutine_scheduler.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"

namespace tulvi::engine {

Component::~Component() = default;

Transform* Component::GetTransform() const {
  return _gameObject ? _gameObject->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  return _gameObject ? _gameObject->Name() : none;
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  if (dynamic_cast<Transform*>(this)) {
    Log::Warning("the Transform of \"{}\" cannot be disabled", Name());
    return;
  }
  // Stored before the Lifecycle is told, so it sees the new value. A component without an owner
  // keeps the flag and triggers no hook here.
  _enabled = enabled;
  if (IsDestroyed() || !_gameObject) return;
  if (Lifecycle* lc = Lifecycle::Current()) lc->OnComponentChanged(this);
}

bool Component::IsActiveAndEnabled() const {
  // Differs from Enabled() while the object is inactive: _enabled may be true although OnEnable
  // has not run.
  return _enabledState && !IsDestroyed();
}

void Component::RequestDestroy() {
  if (dynamic_cast<Transform*>(this)) {
    Log::Error("the Transform of \"{}\" cannot be destroyed; destroy its GameObject instead", Name());
    return;
  }
  if (Lifecycle* lc = Lifecycle::Current()) lc->DestroyComponent(this);
}

CoroutineHandle Component::StartCoroutine(Task task) {
  Lifecycle* lc = Lifecycle::Current();
  if (!lc || !task.IsValid()) return {};
  // Tests the object's activity, not _enabled, so a disabled component on an active object can
  // still start a sequence. The check above returns an empty handle without logging.
  if (IsDestroyed() || !_gameObject || !_gameObject->ActiveInHierarchy()) {
    Log::Warning("timed sequence of {} not started: \"{}\" is inactive or destroyed",
                 Lifecycle::TypeName(this), Name());
    return {};
  }
  return lc->Coroutines().Start(this, std::move(task));
}

void Component::StopCoroutine(CoroutineHandle& handle) {
  Lifecycle* lc = Lifecycle::Current();
  // The ownership test comes first because Stop() on the handle is not told which component is
  // asking.
  if (!lc || !lc->Coroutines().Owns(this, handle)) return;
  handle.Stop();
}

void Component::StopAllCoroutines() {
  // The count covers sequences the scheduler still holds, so zero means there is nothing to ask it
  // for.
  if (_coroutines == 0) return;
  if (Lifecycle* lc = Lifecycle::Current()) lc->Coroutines().StopAll(this);
}

int Component::RunningCoroutineCount() const {
  return _coroutines;
}

// These query cores take a plain predicate, so the header's templates only have to cast the result
// to the wanted type.
Component* Component::FindComponent(detail::ComponentPredicate match) const {
  return _gameObject ? _gameObject->FindComponent(match) : nullptr;
}

std::vector<Component*> Component::FindComponents(detail::ComponentPredicate match) const {
  return _gameObject ? _gameObject->FindComponents(match) : std::vector<Component*>{};
}

Component* Component::FindComponentInChildren(detail::ComponentPredicate match, bool includeInactive) const {
  return _gameObject ? _gameObject->FindComponentInChildren(match, includeInactive) : nullptr;
}

std::vector<Component*> Component::FindComponentsInChildren(detail::ComponentPredicate match,
                                                            bool includeInactive) const {
  return _gameObject ? _gameObject->FindComponentsInChildren(match, includeInactive)
                     : std::vector<Component*>{};
}

Component* Component::FindComponentInParent(detail::ComponentPredicate match, bool includeInactive) const {
  return _gameObject ? _gameObject->FindComponentInParent(match, includeInactive) : nullptr;
}

}  // namespace tulvi::engine
