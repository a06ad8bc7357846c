#pragma once
// SVG to pixels through librsvg + cairo.
#include <optional>
#include <string>
#include <string_view>

#include "content/tool/core/image.h"

namespace tulvi::content {

// Renders the SVG document scaled to fill `width` × `height` (its viewBox keeps its aspect ratio,
// centred). `origin` names the source in error messages. Safe to call from several threads at once.
std::optional<Image> RasterizeSvg(std::string_view svg, const std::string& origin, int width, int height);

}  // namespace tulvi::content
