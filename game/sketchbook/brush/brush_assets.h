#pragma once
// Brush assets by name: "Data/Brush/<name>" of the resource folder (docs/asset-formats.md), built into a
// chain of filters. A brush with a link outside its filters, an unknown filter type, a bad field or a
// chain that leads back into itself is refused with a log and yields nothing, as a missing one does.
// The same brush object while anyone holds it (its filters are shared by all strokes). Main thread.
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/sketchbook/brush/brush.h"

namespace tulvi::game::sketchbook {

class BrushAssets {
 public:
  static BrushPtr LoadOrNull(std::string_view name);
  // Builds a brush from the asset's JSON; where names it in the log.
  static BrushPtr BuildOrNull(const nlohmann::json& asset, std::string_view where);
};

}  // namespace tulvi::game::sketchbook
