#pragma once
// ResolutionManager: the game's view sizes and safety area, with a notification when the real size or
// resolution of the game view changes.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/common/persistent_singleton.h"

namespace tulvi::game::common {

class ResolutionManager : public PersistentSingleton<ResolutionManager> {
 public:
  static constexpr float PPU = 100;
  static constexpr float MAX_ASPECT = 2.1666667f;
  static constexpr float MIN_ASPECT = 1.3333334f;
  static constexpr float DEFAULT_ASPECT = 1.7777778f;
  static constexpr float DEFAULT_SAFETY_AREA_WIDTH = 1280;
  static constexpr float DEFAULT_SAFETY_AREA_HEIGHT = 720;

  // Raised before a different real size or resolution is stored.
  engine::Action OnChangedResolution;
  float cameraOrthographicSize = 0;
  engine::Vector2 currentSafetyArea{0, 0};

  engine::Vector2 GameRealSize() const { return _gameRealSize; }
  void SetGameRealSize(engine::Vector2 size);
  engine::Vector2 GameRealResolution() const { return _gameRealResolution; }
  void SetGameRealResolution(engine::Vector2 resolution);

 protected:
  void AwakeInstance() override;

 private:
  engine::Vector2 _gameRealSize{0, 0};
  engine::Vector2 _gameRealResolution{0, 0};
};

}  // namespace tulvi::game::common
