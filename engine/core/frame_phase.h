#pragma once
// The phases of one frame step, in order, and the interface of a subsystem that plugs into them.
//
//   FrameStart  the main-thread inbox is drained; then systems (web request pump, audio bookkeeping)
//   Input       systems only (input devices, injected test input)
//   Update      components' Start (the pending ones) then Update, in tree order
//   Coroutines  timed sequences resume (all but end-of-frame waits)
//   Tweens      systems only (the tweening library)
//   LateUpdate  components' LateUpdate, in tree order
//   Render      systems only (cameras, canvases, the screen)
//   EndOfFrame  sequences waiting for the end of the frame resume; then systems; then destroyed
//               objects are flushed (OnDisable, OnDestroy, freed) and due scene loads run
//
// In phases with built-in work (FrameStart, Update, Coroutines, LateUpdate, EndOfFrame) systems of
// negative order run before it and the others after it. Systems of one phase run by ascending order,
// then in the order they were added.
#include <cstdint>

namespace tulvi::engine {

enum class EFramePhase : uint8_t {
  FrameStart,
  Input,
  Update,
  Coroutines,
  Tweens,
  LateUpdate,
  Render,
  EndOfFrame
};
inline constexpr int FRAME_PHASE_COUNT = 8;

const char* FramePhaseName(EFramePhase phase);

// A subsystem driven by the frame step: added to the engine for one or more phases (Engine::AddSystem).
class ISystem {
 public:
  virtual ~ISystem() = default;
  // Called once per frame in every phase the system was added for. Main thread.
  virtual void Tick(EFramePhase phase) = 0;
};

}  // namespace tulvi::engine
