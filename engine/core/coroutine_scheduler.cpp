/*
 * Keeps a shared state for each started coroutine and resumes it when its wait is over. Start
 * gives the outermost frame a pointer to that state and runs the body; a wait reaches Suspend
 * through SuspendOn, which stores the suspended frame and what it waits for. ResumeFrame and
 * ResumeEndOfFrame walk the states by index and resume the stored frame of those due. Release
 * destroys the frames of an ended or stopped coroutine, while its state stays listed until
 * Collect.
 */
#include "engine/core/coroutine_scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/frame_time.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"

namespace tulvi::engine {

namespace detail {

void SuspendOn(CoroutineState* state, std::coroutine_handle<> h, EWaitKind kind, float seconds,
               std::function<bool()> condition) {
  if (!state) return;
  state->scheduler->Suspend(state, h, kind, seconds, std::move(condition));
}

bool IsStopped(const CoroutineState* state) {
  return state && state->stopped;
}

void MarkFinished(CoroutineState* state) {
  if (state) state->finished = true;
}

// After a nested step fails, its final suspend sees the stopped flag and does not return to the
// awaiting frame, so a try block around the co_await never gets the exception. Resume then
// releases all the frames.
void MarkFailed(CoroutineState* state) {
  if (state && !state->stopped) {
    state->stopped = true;
    state->finished = true;
  }
}

}  // namespace detail

void Task::promise_type::unhandled_exception() noexcept {
  std::string owner = state && state->owner ? state->owner->Name() : std::string();
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("timed sequence on \"{}\" stopped by an exception: {}", owner, e.what());
  } catch (...) {
    Log::Error("timed sequence on \"{}\" stopped by an exception", owner);
  }
  detail::MarkFailed(state);
}

bool CoroutineHandle::IsRunning() const {
  auto s = _state.lock();
  return s && !s->finished && !s->stopped;
}

void CoroutineHandle::Stop() {
  if (auto s = _state.lock()) s->scheduler->Stop(s.get());
}

// Handles may outlive the scheduler: once _states is gone their weak pointers expire, so Stop does
// nothing and IsRunning is false.
CoroutineScheduler::~CoroutineScheduler() {
  StopEverything();
}

CoroutineHandle CoroutineScheduler::Start(Component* owner, Task task) {
  auto state = std::make_shared<detail::CoroutineState>();
  state->scheduler = this;
  state->owner = owner;
  state->task = std::move(task);
  state->task._h.promise().state = state.get();
  state->leaf = state->task._h;
  state->frame = _time.FrameCount();
  ++owner->_coroutines;
  _states.push_back(state);
  Resume(*state);
  if (_passDepth == 0) Collect();
  return CoroutineHandle(state);
}

void CoroutineScheduler::Suspend(detail::CoroutineState* state, std::coroutine_handle<> h,
                                 detail::EWaitKind kind, float seconds, std::function<bool()> condition) {
  // h may be a nested frame. Keeping the innermost one lets Resume continue it directly; its final
  // suspend then hands control to the frame awaiting it.
  state->leaf = h;
  state->kind = kind;
  state->frame = _time.FrameCount();
  state->waitBeganAtEndOfFrame = _inEndOfFrame;
  state->condition = std::move(condition);
  // With game time at 2,000,000 and a wait of 0.5 s, until is 2,500,000; IsDue accepts it from
  // 2,499,990 on.
  if (kind == detail::EWaitKind::GameTime) state->until = _time.GameMicros() + SecondsToMicros(seconds);
  if (kind == detail::EWaitKind::RealTime) state->until = _time.RealMicros() + SecondsToMicros(seconds);
}

// running guards the frames while their code is on the stack: a Stop from the body only sets the
// flag and drops the owner, and the Release here, made after the body has suspended, destroys
// them.
void CoroutineScheduler::Resume(detail::CoroutineState& s) {
  s.running = true;
  s.leaf.resume();
  s.running = false;
  if (s.finished || s.stopped) Release(s);
}

void CoroutineScheduler::Release(detail::CoroutineState& s) {
  // Release runs twice for a sequence stopped from its own body; clearing owner keeps the count
  // from dropping twice.
  if (s.owner) {
    --s.owner->_coroutines;
    s.owner = nullptr;
  }
  if (s.running) return;  // the frames go once the sequence reaches its next wait
  s.condition = nullptr;
  Task frames = std::move(s.task);  // destroying it may run destructors that stop other sequences
}

void CoroutineScheduler::Stop(detail::CoroutineState* state) {
  if (!state || state->stopped || state->finished) return;
  state->stopped = true;
  Release(*state);
}

void CoroutineScheduler::StopAll(const Component* owner) {
  for (size_t i = 0; i < _states.size(); ++i) {
    detail::CoroutineState* s = _states[i].get();
    if (s->owner == owner) Stop(s);
  }
}

bool CoroutineScheduler::Owns(const Component* owner, const CoroutineHandle& handle) const {
  auto s = handle._state.lock();
  return s && s->scheduler == this && s->owner == owner;
}

void CoroutineScheduler::StopEverything() {
  for (size_t i = 0; i < _states.size(); ++i) Stop(_states[i].get());
  if (_passDepth == 0) Collect();
}

int CoroutineScheduler::RunningCount() const {
  return static_cast<int>(std::count_if(_states.begin(), _states.end(),
                                        [](const auto& s) { return !s->finished && !s->stopped; }));
}

bool CoroutineScheduler::IsDue(detail::CoroutineState& s) {
  using detail::EWaitKind;
  // A wait entered in frame 10 can end in frame 11 at the earliest, even one of zero seconds.
  if (s.frame >= _time.FrameCount()) return false;  // never in the tick the wait began
  switch (s.kind) {
    case EWaitKind::NextFrame:
      return true;
    case EWaitKind::GameTime:
      return _time.GameMicros() + WAIT_TOLERANCE_MICROS >= s.until;
    case EWaitKind::RealTime:
      return _time.RealMicros() + WAIT_TOLERANCE_MICROS >= s.until;
    case EWaitKind::EndOfFrame:
      return false;
    case EWaitKind::Until:
    case EWaitKind::While: {
      // Marked running while polled: a condition that stops its own sequence must not free itself.
      bool holds = false;
      s.running = true;
      try {
        holds = s.condition && s.condition();
      } catch (const std::exception& e) {
        Log::Error("condition of a timed sequence threw: {}", e.what());
        s.stopped = true;
      }
      s.running = false;
      // A Stop made by the condition could not destroy the frames while running was set, so this
      // second Release does.
      if (s.stopped) {
        s.finished = true;
        Release(s);
        return false;
      }
      return s.kind == EWaitKind::Until ? holds : !holds;
    }
  }
  return false;
}

void CoroutineScheduler::ResumeFrame() {
  ++_passDepth;
  size_t count = _states.size();  // sequences started during the pass wait for the next one
  for (size_t i = 0; i < count; ++i) {
    detail::CoroutineState& s = *_states[i];
    if (s.finished || s.stopped || s.running) continue;
    if (s.kind == detail::EWaitKind::EndOfFrame) continue;
    if (!IsDue(s) || s.stopped) continue;
    Resume(s);
  }
  if (--_passDepth == 0) Collect();
}

void CoroutineScheduler::ResumeEndOfFrame() {
  ++_passDepth;
  _inEndOfFrame = true;
  size_t count = _states.size();
  int64_t frame = _time.FrameCount();
  for (size_t i = 0; i < count; ++i) {
    detail::CoroutineState& s = *_states[i];
    if (s.finished || s.stopped || s.running || s.kind != detail::EWaitKind::EndOfFrame) continue;
    // A wait entered during the Update of frame 7 resumes at the end of frame 7; one entered in
    // this pass resumes at the end of frame 8.
    if (s.frame == frame && s.waitBeganAtEndOfFrame) continue;  // entered during this very pass
    Resume(s);
  }
  _inEndOfFrame = false;
  if (--_passDepth == 0) Collect();
}

void CoroutineScheduler::Collect() {
  // Erasing shifts the indices the passes use, so callers come here only at pass depth zero. A
  // state still running or holding frames is kept.
  std::erase_if(_states, [](const std::shared_ptr<detail::CoroutineState>& s) {
    return (s->finished || s->stopped) && !s->running && !s->task.IsValid();
  });
}

}  // namespace tulvi::engine
