#pragma once
// Region maps of colouring pages: every closed area of the outline drawing gets its own colour; the
// lines themselves get the reserved value REGION_LINE.
#include "content/tool/core/image.h"

namespace tulvi::content {

inline constexpr Rgba REGION_LINE = {0, 0, 0, 255};
// Outline pixels with at least this alpha are lines.
inline constexpr uint8_t REGION_LINE_ALPHA = 96;
// Pockets smaller than this (specks between touching lines) are counted as line.
inline constexpr int REGION_MIN_PIXELS = 24;

// Labels the 4-connected areas between the lines of `outline`; `regionCount` receives their number.
Image ComputeRegionMap(const Image& outline, int* regionCount = nullptr);
// A distinct, never-black colour for region number i (from 0); different i give different colours.
Rgba RegionColour(int i);

}  // namespace tulvi::content
