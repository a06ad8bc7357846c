#pragma once
// Engine: owns the object tree (through its scenes), the time, the timed-sequence scheduler, the
// main-thread inbox and the plugged-in subsystems, and runs one frame step at a time (frame_phase.h has
// the phase order). One engine runs at a time; statics such as Time, SceneManager::Main() and
// GameObject::Create use the running one.
//
//   Engine engine(std::make_unique<VirtualClock>(60));
//   engine.Scenes().Register("Main", BuildMain);
//   engine.Scenes().LoadScene("Main");
//   while (!engine.IsQuitRequested()) engine.Step();
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/frame_phase.h"
#include "engine/core/frame_time.h"

namespace tulvi::engine {

class SceneManager;
class Lifecycle;
class CoroutineScheduler;
class MainThreadInbox;

class Engine {
 public:
  // clock: the time source; null uses the machine's real clock.
  explicit Engine(std::unique_ptr<IClock> clock = nullptr);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Shuts down (see Shutdown) if not done yet.
  ~Engine();

  // The running engine, or null.
  static Engine* Current();

  // Runs one frame: every phase in order. Not re-entrant (a nested call is refused and logged).
  void Step();
  bool InFrame() const { return _inFrame; }
  // The phase being run (meaningful only InFrame()).
  EFramePhase CurrentPhase() const { return _phase; }

  SceneManager& Scenes() { return *_scenes; }
  FrameTime& GetTime() { return _time; }
  const FrameTime& GetTime() const { return _time; }
  IClock& Clock() { return *_clock; }
  CoroutineScheduler& Coroutines() { return *_coroutines; }
  Lifecycle& GetLifecycle() { return *_lifecycle; }
  MainThreadInbox& Inbox() { return *_inbox; }
  // The inbox as a shared handle for threads that may outlive the engine (posts then go nowhere).
  std::shared_ptr<MainThreadInbox> SharedInbox() { return _inbox; }

  // Plugs a system into the given phases; the engine owns it and destroys it after the objects at
  // shutdown. Returns the system. Safe during a frame (it runs from the next phase visit on).
  template <class T>
  T& AddSystem(std::unique_ptr<T> system, std::initializer_list<EFramePhase> phases, int order = 0) {
    T& ref = *system;
    AddSystemEntry(&ref, std::unique_ptr<ISystem>(std::move(system)), phases, order);
    return ref;
  }
  // Plugs in a system the caller owns (it must call RemoveSystem before destroying it).
  void AddSystem(ISystem* system, std::initializer_list<EFramePhase> phases, int order = 0) {
    AddSystemEntry(system, nullptr, phases, order);
  }
  // Unplugs a system from every phase (an owned one is destroyed after the current phase).
  void RemoveSystem(ISystem* system);
  // The first added system of type T, or null.
  template <class T>
  T* GetSystem() const {
    for (const SystemEntry& e : _systems)
      if (e.alive)
        if (T* t = dynamic_cast<T*>(e.system)) return t;
    return nullptr;
  }
  // A plain function run once per frame in phase; returns an id for RemoveTick.
  uint64_t AddTick(EFramePhase phase, std::function<void()> tick, int order = 0);
  void RemoveTick(uint64_t id);

  // The application went to the background (true) or came back (false): components get
  // OnApplicationPause, then applicationPause is raised. Repeated values are ignored.
  void SetApplicationPaused(bool paused);
  bool IsApplicationPaused() const { return _paused; }
  Event<bool> applicationPause;

  // Asks the application to quit; the loop that drives Step() stops after the current frame.
  void Quit();
  bool IsQuitRequested() const { return _quitRequested; }
  // Raised once at shutdown, before the objects are destroyed.
  Event<> applicationQuitting;

  // Components get OnApplicationQuit, every object is destroyed (OnDisable, OnDestroy), sequences
  // stop, owned systems are destroyed. Idempotent; not allowed during a frame.
  void Shutdown();

 private:
  struct SystemEntry {
    uint64_t id;
    ISystem* system;  // null for ticks
    std::function<void()> tick;
    uint32_t phases;  // bit per phase
    int order;
    uint64_t sequence;
    bool alive = true;
  };
  void AddSystemEntry(ISystem* system, std::unique_ptr<ISystem> owned,
                      std::initializer_list<EFramePhase> phases, int order);
  // Runs the systems of phase whose order is below (before=true) or at least (before=false) zero.
  void RunSystems(EFramePhase phase, bool before);
  void RunPhase(EFramePhase phase);
  void SweepSystems();

  Engine* _previous = nullptr;
  std::unique_ptr<IClock> _clock;
  FrameTime _time;
  std::shared_ptr<MainThreadInbox> _inbox;
  std::unique_ptr<CoroutineScheduler> _coroutines;
  std::unique_ptr<Lifecycle> _lifecycle;
  std::unique_ptr<SceneManager> _scenes;
  std::vector<SystemEntry> _systems;  // kept sorted by (order, sequence)
  std::vector<std::unique_ptr<ISystem>> _ownedSystems;
  uint64_t _nextSystemId = 1;
  uint64_t _nextSequence = 1;
  int _systemsRunning = 0;
  bool _systemsDirty = false;
  bool _inFrame = false;
  EFramePhase _phase = EFramePhase::FrameStart;
  bool _paused = false;
  bool _quitRequested = false;
  bool _shutDown = false;
};

}  // namespace tulvi::engine
