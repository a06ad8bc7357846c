/*
 * Logs an error at start when no brush is set; nothing else changes.
 */
#include "game/sketchbook/brush/line_config.h"

#include "engine/core/log.h"

namespace tulvi::game::sketchbook {

void LineConfig::Start() {
  if (!brush) engine::Log::Error("you must provide default Brush tool here ");
}

}  // namespace tulvi::game::sketchbook
