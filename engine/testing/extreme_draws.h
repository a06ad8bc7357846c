#pragma once
// ExtremeDraws: draws that a byte string describes (a fuzzer's input, or a seeded test's) through every
// path of the CPU rasterizer: the built-in unlit and blit shaders (the integer rows where they apply),
// programs that shade four pixels or one at a time, and draw lists played with occlusion and snapped
// copies, in every blend mode, over textures of every kind the rows tell apart (point and bilinear, clamp
// and repeat, one texel wide, one colour, one texel value, wider than a float counts exactly). Positions,
// texture coordinates, colours, matrices, viewports and clip rectangles are taken from a table of extremes
// (0, tiny, huge, infinite, NaN) as often as from ordinary values.
#include <cstdint>
#include <span>

namespace tulvi::engine::testing {

class ExtremeDraws {
 public:
  struct Result {
    bool stayedInside = true;  // no pixel of the border around the viewport changed
    int drawn = 0;             // pixels inside it that changed
  };
  // Draws what bytes describe into a small target whose border around the viewport (or the draw list's
  // view) is marked first. Out-of-bounds reads are for the sanitizers to find.
  static Result Run(std::span<const uint8_t> bytes);
};

}  // namespace tulvi::engine::testing
