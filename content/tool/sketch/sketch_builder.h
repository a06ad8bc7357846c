#pragma once
#include "content/tool/build_context.h"

namespace tulvi::content {

// Sketchbook: colouring pages "{0}_Sketch_<Category>" (outline, region map and reference colours,
// 996 × 544, in the bundle), the sub-category menus, brush assets (Data/Brush/<name>), tip textures,
// palette, patterns and stickers (Resources).
bool BuildSketchbook(const BuildContext& ctx);

inline constexpr int PAGE_WIDTH = 996;
inline constexpr int PAGE_HEIGHT = 544;
inline constexpr int PAGES_PER_CATEGORY = 6;

}  // namespace tulvi::content
