#pragma once
// CoroutineScheduler: runs the timed sequences of every component (engine internal; game code uses
// Component::StartCoroutine). Sequences are kept and resumed in the order they were started.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"

namespace tulvi::engine {

class Component;
class FrameTime;

namespace detail {
struct CoroutineState {
  CoroutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  Task task;                     // owns the outermost frame (and through it the nested ones)
  std::coroutine_handle<> leaf;  // the innermost suspended frame, resumed next
  EWaitKind kind = EWaitKind::NextFrame;
  int64_t until = 0;  // end of a timed wait (game or real microseconds)
  int64_t frame = 0;  // frame number when the wait began
  bool waitBeganAtEndOfFrame = false;
  std::function<bool()> condition;
  bool running = false;
  bool finished = false;
  bool stopped = false;
};
}  // namespace detail

class CoroutineScheduler {
 public:
  // A timed wait counts as over this close to its end: seconds given as floats (1/60 s) then end in the
  // frame they name rather than one microsecond after it.
  static constexpr int64_t WAIT_TOLERANCE_MICROS = 10;

  explicit CoroutineScheduler(const FrameTime& time) : _time(time) {}
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;
  ~CoroutineScheduler();

  // Starts task for owner and runs it to its first wait. The owner must be alive and active.
  CoroutineHandle Start(Component* owner, Task task);
  void Stop(detail::CoroutineState* state);
  void StopAll(const Component* owner);
  bool Owns(const Component* owner, const CoroutineHandle& handle) const;
  // Stops every sequence (shutdown).
  void StopEverything();

  // The coroutine phase: resumes every sequence whose wait is over (end-of-frame waits excepted).
  void ResumeFrame();
  // The end of the frame: resumes the sequences waiting for it.
  void ResumeEndOfFrame();

  // Sequences neither ended nor stopped.
  int RunningCount() const;

  // Used by the wait awaiters.
  void Suspend(detail::CoroutineState* state, std::coroutine_handle<> h, detail::EWaitKind kind,
               float seconds, std::function<bool()> condition);

 private:
  bool IsDue(detail::CoroutineState& s);
  void Resume(detail::CoroutineState& s);
  // Drops the owner's count and destroys the frames unless the sequence is running right now.
  void Release(detail::CoroutineState& s);
  void Collect();

  const FrameTime& _time;
  std::vector<std::shared_ptr<detail::CoroutineState>> _states;
  int _passDepth = 0;
  bool _inEndOfFrame = false;
};

}  // namespace tulvi::engine
