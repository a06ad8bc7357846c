/*
 * Setting an equal value raises nothing; otherwise the handlers run before the new value is
 * stored, so a handler that calls the getter still reads the old one.
 */
#include "game/common/resolution_manager.h"

namespace tulvi::game::common {

void ResolutionManager::AwakeInstance() {
  currentSafetyArea = {DEFAULT_SAFETY_AREA_WIDTH, DEFAULT_SAFETY_AREA_HEIGHT};
}

void ResolutionManager::SetGameRealSize(engine::Vector2 size) {
  if (size == _gameRealSize) return;
  OnChangedResolution();
  _gameRealSize = size;
}

void ResolutionManager::SetGameRealResolution(engine::Vector2 resolution) {
  if (resolution == _gameRealResolution) return;
  OnChangedResolution();
  _gameRealResolution = resolution;
}

}  // namespace tulvi::game::common
