#pragma once
// Timed sequences: C++20 coroutines started on a component. Names of sequences start with C.
//
//   Task CBlink() {
//     while (true) {
//       co_await WaitForSeconds(0.5f);   // game time (scaled, pausable)
//       Toggle();
//     }
//   }
//   CoroutineHandle blink = StartCoroutine(CBlink());
//
// A sequence runs at once until its first wait, then resumes in the coroutine phase of the frame (after
// component updates, before tweens), except WaitForEndOfFrame which resumes at the end of the frame.
// No wait ever resumes in the tick it was entered. `co_await CInner();` runs another sequence as a step of
// this one. A sequence stops for good (its frame is destroyed, locals' destructors run) when it is
// stopped, when its owner is destroyed, or when its owner's object becomes inactive in the hierarchy.
// Disabling only the component does not stop it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace tulvi::engine {

class CoroutineScheduler;

namespace detail {
struct CoroutineState;
enum class EWaitKind { NextFrame, GameTime, RealTime, EndOfFrame, Until, While };
// Records the wait of the suspended frame h in its sequence's state.
void SuspendOn(CoroutineState* state, std::coroutine_handle<> h, EWaitKind kind, float seconds,
               std::function<bool()> condition);
// True when the sequence was stopped (or failed) and must not continue.
bool IsStopped(const CoroutineState* state);
void MarkFinished(CoroutineState* state);
void MarkFailed(CoroutineState* state);
}  // namespace detail

// The return type of a timed sequence. Lazily started: nothing runs until StartCoroutine or co_await.
class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::coroutine_handle<> continuation;     // the sequence awaiting this one, if nested
    detail::CoroutineState* state = nullptr;  // the started sequence this frame belongs to

    Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Final {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
          promise_type& p = h.promise();
          if (p.continuation && !detail::IsStopped(p.state)) return p.continuation;
          if (!p.continuation) detail::MarkFinished(p.state);
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return Final{};
    }
    void return_void() noexcept {}
    // An exception escaping a sequence is logged and stops the whole sequence.
    void unhandled_exception() noexcept;
  };

  Task() = default;
  Task(Task&& other) noexcept : _h(other._h) { other._h = {}; }
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      _h = other._h;
      other._h = {};
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool IsValid() const { return static_cast<bool>(_h); }

  // Awaiting a task from another runs it as a nested step; the outer one continues when it ends.
  auto operator co_await() && noexcept {
    struct Awaiter {
      Handle inner;
      bool await_ready() const noexcept { return !inner || inner.done(); }
      std::coroutine_handle<> await_suspend(Handle outer) noexcept {
        inner.promise().continuation = outer;
        inner.promise().state = outer.promise().state;
        return inner;
      }
      void await_resume() const noexcept {}
    };
    return Awaiter{_h};
  }

 private:
  friend class CoroutineScheduler;
  explicit Task(Handle h) : _h(h) {}
  void Reset() {
    if (_h) _h.destroy();
    _h = {};
  }
  Handle _h;
};

// Waits seconds of game time: resumes on the first frame whose game time reaches the end.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const {
    detail::SuspendOn(h.promise().state, h, detail::EWaitKind::GameTime, seconds, {});
  }
  void await_resume() const noexcept {}
};

// Waits seconds of real time (unaffected by the time scale and by pauses of game time).
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const {
    detail::SuspendOn(h.promise().state, h, detail::EWaitKind::RealTime, seconds, {});
  }
  void await_resume() const noexcept {}
};

// Waits one frame: resumes in the coroutine phase of the next frame.
struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const {
    detail::SuspendOn(h.promise().state, h, detail::EWaitKind::NextFrame, 0, {});
  }
  void await_resume() const noexcept {}
};

// Waits for the end of the current frame (after rendering, before destroyed objects are freed); awaited
// during the end of a frame, it waits for the end of the next one.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const {
    detail::SuspendOn(h.promise().state, h, detail::EWaitKind::EndOfFrame, 0, {});
  }
  void await_resume() const noexcept {}
};

// Continues at once when the condition already holds; otherwise polls it once per tick.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return !condition || condition(); }
  void await_suspend(Task::Handle h) {
    detail::SuspendOn(h.promise().state, h, detail::EWaitKind::Until, 0, std::move(condition));
  }
  void await_resume() const noexcept {}
};

// Continues at once when the condition is already false; otherwise polls it once per tick.
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return !condition || !condition(); }
  void await_suspend(Task::Handle h) {
    detail::SuspendOn(h.promise().state, h, detail::EWaitKind::While, 0, std::move(condition));
  }
  void await_resume() const noexcept {}
};

// A started sequence. Move-only; dropping it does not stop the sequence (its owner component keeps it).
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  CoroutineHandle(CoroutineHandle&&) noexcept = default;
  CoroutineHandle& operator=(CoroutineHandle&&) noexcept = default;
  CoroutineHandle(const CoroutineHandle&) = delete;
  CoroutineHandle& operator=(const CoroutineHandle&) = delete;

  // True while the sequence has neither ended nor been stopped.
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  // Stops the sequence (no-op when it already ended). Safe from inside the sequence itself: it then
  // runs on to its next wait and never resumes.
  void Stop();

 private:
  friend class CoroutineScheduler;
  explicit CoroutineHandle(std::weak_ptr<detail::CoroutineState> state) : _state(std::move(state)) {}
  std::weak_ptr<detail::CoroutineState> _state;
};

}  // namespace tulvi::engine
