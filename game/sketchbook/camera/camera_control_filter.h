#pragma once
// CameraControlFilter: the magnifier brush's chain. Instead of painting it moves the screen camera: while
// two fingers rest on the canvas it keeps the page point under them where they took hold of it (a pan),
// and when they spread or close it resizes the view. Only the stroke that is final across all touches
// acts, once per input frame. Registered as the brush filter type "CameraControlFilter".
#include <map>

#include "engine/core/math.h"
#include "game/sketchbook/brush/filter.h"

namespace tulvi::game::sketchbook {

class CameraControlFilter : public FilterWithNextNode {
 public:
  static constexpr const char* TYPE = "CameraControlFilter";
  // The camera may wander this far from the page centre before it is put back in bounds.
  static constexpr float LIMIT_X = 300, LIMIT_Y_LOW = -200, LIMIT_Y_HIGH = 250;

  // Screen pixels of finger distance per world unit of view size.
  float screenMagnitudeToCameraStepRatio = 1;

  // Adds the type to the brush assets' filter registry (once per process is enough).
  static void Register();

  bool FilterBody(BrushContext& context) override;

 private:
  struct WsPosition {
    engine::Vector2 world{0.0f};
    engine::Vector2 screen{0.0f};
  };

  void Forget() { _startPositions.clear(); }

  engine::Vector2 _startCamSize{0.0f};
  std::map<int, WsPosition> _startPositions;
};

}  // namespace tulvi::game::sketchbook
