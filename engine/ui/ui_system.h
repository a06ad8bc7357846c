#pragma once
// UISystem: the per-frame work of the UI after LateUpdate: each root canvas takes its size from the
// screen (and its scaler), every rectangle below it follows its anchors, and layout groups and size
// fitters place their children. Added to the engine by the first enabled canvas or event system.
#include "engine/core/frame_phase.h"

namespace tulvi::engine {

class Engine;
class RectTransform;

class UISystem : public ISystem {
 public:
  static UISystem& Install(Engine& engine);
  void Tick(EFramePhase phase) override;

  // Runs the canvas, rectangle and layout pass now (tests; code that must measure a layout at once).
  static void UpdateCanvases();
};

}  // namespace tulvi::engine
