/*
 * Runs each frame as a fixed series of phases, with a phase's built-in work placed between the
 * systems of negative order and the rest. Step makes its engine current, advances the time, runs
 * the phases, then frees destroyed objects and processes scene loads outside the frame. Systems
 * and ticks share one list: adding appends an entry, removing marks it dead, and SweepSystems
 * erases and sorts once no system is running. Shutdown takes everything apart once, between
 * frames.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/coroutine_scheduler.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_inbox.h"
#include "engine/core/scene_manager.h"

namespace tulvi::engine {
namespace {
Engine* g_current = nullptr;

uint32_t PhaseBit(EFramePhase phase) {
  return 1u << static_cast<uint32_t>(phase);
}
}  // namespace

const char* FramePhaseName(EFramePhase phase) {
  switch (phase) {
    case EFramePhase::FrameStart:
      return "FrameStart";
    case EFramePhase::Input:
      return "Input";
    case EFramePhase::Update:
      return "Update";
    case EFramePhase::Coroutines:
      return "Coroutines";
    case EFramePhase::Tweens:
      return "Tweens";
    case EFramePhase::LateUpdate:
      return "LateUpdate";
    case EFramePhase::Render:
      return "Render";
    case EFramePhase::EndOfFrame:
      return "EndOfFrame";
  }
  return "?";
}

Engine::Engine(std::unique_ptr<IClock> clock)
    : _previous(g_current),
      _clock(clock ? std::move(clock) : std::make_unique<RealClock>()),
      _inbox(std::make_shared<MainThreadInbox>()) {
  _time.Reset(_clock->NowMicros());
  _coroutines = std::make_unique<CoroutineScheduler>(_time);
  _lifecycle = std::make_unique<Lifecycle>(*_coroutines, _time);
  _scenes = std::make_unique<SceneManager>(*_lifecycle, _time);
  _lifecycle->SetSceneManager(_scenes.get());
  g_current = this;
}

Engine::~Engine() {
  Shutdown();
  // Reverse of construction: the scene manager was given the lifecycle, which was given the
  // scheduler.
  _scenes.reset();
  _lifecycle.reset();
  _coroutines.reset();
  if (g_current == this) g_current = _previous;
}

Engine* Engine::Current() {
  return g_current;
}

void Engine::Shutdown() {
  if (_shutDown) return;
  if (_inFrame) {
    Log::Error("Engine::Shutdown during a frame is refused; quit instead");
    return;
  }
  // Set before the hooks run, so a Shutdown or Step called from one returns at once.
  _shutDown = true;
  Engine* previous = g_current;
  g_current = this;  // hooks run against this engine
  _lifecycle->DispatchApplicationQuit();
  applicationQuitting.Invoke();
  // Objects go before the systems, so their OnDestroy hooks can still reach them through
  // GetSystem.
  _lifecycle->DestroyEverything();
  _coroutines->StopEverything();
  _inbox->Close();
  for (SystemEntry& e : _systems) e.alive = false;
  _systems.clear();
  while (!_ownedSystems.empty()) _ownedSystems.pop_back();
  g_current = previous;
}

void Engine::AddSystemEntry(ISystem* system, std::unique_ptr<ISystem> owned,
                            std::initializer_list<EFramePhase> phases, int order) {
  if (!system) return;
  uint32_t bits = 0;
  for (EFramePhase p : phases) bits |= PhaseBit(p);
  // The entry goes last whatever its order and keeps that place until a sweep sorts the list.
  _systems.push_back({_nextSystemId++, system, nullptr, bits, order, _nextSequence++});
  if (owned) _ownedSystems.push_back(std::move(owned));
  _systemsDirty = true;
}

uint64_t Engine::AddTick(EFramePhase phase, std::function<void()> tick, int order) {
  if (!tick) return 0;
  uint64_t id = _nextSystemId++;
  _systems.push_back({id, nullptr, std::move(tick), PhaseBit(phase), order, _nextSequence++});
  _systemsDirty = true;
  return id;
}

void Engine::RemoveSystem(ISystem* system) {
  for (SystemEntry& e : _systems)
    if (e.system == system) e.alive = false;
  _systemsDirty = true;
  // With a system running, the sweep waits for the outermost RunSystems to finish: erasing now
  // would shift its indices and could destroy the object whose Tick called this.
  if (_systemsRunning == 0) SweepSystems();
}

void Engine::RemoveTick(uint64_t id) {
  for (SystemEntry& e : _systems)
    if (e.id == id) e.alive = false;
  _systemsDirty = true;
  if (_systemsRunning == 0) SweepSystems();
}

void Engine::SweepSystems() {
  if (!_systemsDirty) return;
  _systemsDirty = false;
  std::vector<ISystem*> removed;
  for (const SystemEntry& e : _systems)
    if (!e.alive && e.system) removed.push_back(e.system);
  std::erase_if(_systems, [](const SystemEntry& e) { return !e.alive; });
  std::stable_sort(_systems.begin(), _systems.end(), [](const SystemEntry& a, const SystemEntry& b) {
    // Orders 0, -5, 0 with sequences 1, 2, 3 sort to sequences 2, 1, 3: equal orders keep the
    // order of adding.
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  for (ISystem* s : removed) {
    // A system removed and added again still has a live entry here, and its owned object must
    // survive.
    bool stillUsed =
        std::any_of(_systems.begin(), _systems.end(), [s](const SystemEntry& e) { return e.system == s; });
    if (!stillUsed)
      std::erase_if(_ownedSystems, [s](const std::unique_ptr<ISystem>& o) { return o.get() == s; });
  }
}

void Engine::RunSystems(EFramePhase phase, bool before) {
  uint32_t bit = PhaseBit(phase);
  ++_systemsRunning;
  size_t count = _systems.size();  // systems added meanwhile run from the next visit on
  for (size_t i = 0; i < count; ++i) {
    // Order -1 runs with before true, order 0 with before false. Entries are read by index each
    // time, since a tick that adds one may reallocate the vector.
    if (!_systems[i].alive || !(_systems[i].phases & bit) || (_systems[i].order < 0) != before) continue;
    try {
      if (_systems[i].system) {
        _systems[i].system->Tick(phase);
      } else {
        std::function<void()> tick = _systems[i].tick;  // the tick may remove itself
        tick();
      }
    } catch (const std::exception& e) {
      Log::Error("system in phase {} threw: {}", FramePhaseName(phase), e.what());
    } catch (...) {
      Log::Error("system in phase {} threw", FramePhaseName(phase));
    }
  }
  if (--_systemsRunning == 0) SweepSystems();
}

void Engine::RunPhase(EFramePhase phase) {
  _phase = phase;
  RunSystems(phase, true);
  // Input, Tweens and Render have no built-in work here: only systems and ticks run in them.
  switch (phase) {
    case EFramePhase::FrameStart:
      _inbox->Drain();
      break;
    case EFramePhase::Update:
      _lifecycle->RunUpdate();
      break;
    case EFramePhase::Coroutines:
      _coroutines->ResumeFrame();
      break;
    case EFramePhase::LateUpdate:
      _lifecycle->RunLateUpdate();
      break;
    case EFramePhase::EndOfFrame:
      _coroutines->ResumeEndOfFrame();
      break;
    default:
      break;
  }
  RunSystems(phase, false);
}

void Engine::Step() {
  if (_inFrame) {
    Log::Error("Engine::Step called inside a frame; ignored");
    return;
  }
  if (_shutDown) return;
  Engine* previous = g_current;
  g_current = this;
  _inFrame = true;
  SweepSystems();
  _clock->OnFrameBegin();
  _time.BeginFrame(_clock->NowMicros());
  // The cast relies on the phase values running from 0 to FRAME_PHASE_COUNT - 1 in the order they
  // should run.
  for (int p = 0; p < FRAME_PHASE_COUNT; ++p) RunPhase(static_cast<EFramePhase>(p));
  _lifecycle->ProcessDelayedDestroys();
  _lifecycle->FlushDestroyed();
  _inFrame = false;
  // Scene switches run outside the frame so that loads they trigger happen at once.
  _scenes->ProcessLoads();
  // Frees what the loads destroyed, which would otherwise wait for the next Step.
  _lifecycle->FlushDestroyed();
  g_current = previous;
}

void Engine::SetApplicationPaused(bool paused) {
  if (_paused == paused) return;
  // Stored before the hooks run, so they read the new value and a nested call with the same value
  // ends above.
  _paused = paused;
  Engine* previous = g_current;
  g_current = this;
  _lifecycle->DispatchApplicationPause(paused);
  applicationPause.Invoke(paused);
  g_current = previous;
}

void Engine::Quit() {
  if (!_quitRequested) Log::Info("Quit requested");
  _quitRequested = true;
}

}  // namespace tulvi::engine
