#pragma once
// TexturedRaster: the integer pixel loop for programs whose colour is "texel x vertex colour x tint" (the
// built-in unlit shaders, and so every draw list played on the CPU: camera textures and the software
// screen). Texture coordinates step along each row in 16.16 fixed point; colours are 8.8 fixed point in
// 16-bit lanes (two pixels per SSE2 register), blended and rounded once, so results stay within one step
// of the float loop. Rows that copy texels one to one (upright, unscaled, on texel centres) read their
// texels as a run; fully transparent texels are skipped, opaque ones stored without blending. Bilinear
// rows that keep v blend their two texel rows once per row. On processors with AVX2 rows go eight pixels
// at a time, with the same pixels as four at a time.
//
// A program opts in with a static Textured(bound) -> TexturedForm next to its FragmentV, which stays the
// reference (and the loop for what this one leaves: perspective, repeating or one-texel-wide textures,
// vertex colours that vary across a triangle).
#include "engine/core/math.h"
#include "engine/render/blend_mode.h"

namespace tulvi::engine {

class RenderTexture;
struct RasterCover;
class TextureSampler;
struct TriangleSetup;

// What a textured program draws.
struct TexturedForm {
  const TextureSampler* texture = nullptr;  // null: vertex colour x tint alone
  Color tint = Color::White();
  bool vertexColor = true;  // false: the program ignores vertex colours (tint alone)
};

class TexturedRaster {
 public:
  // Draws t (and pair, its other half of a quad, when given) into target; false (nothing drawn) when
  // the triangle needs the general loop. With a cover, pixels it hides may be left alone.
  static bool Draw(const TexturedForm& form, EBlendMode blend, const TriangleSetup& t,
                   const TriangleSetup* pair, RenderTexture& target, const RasterCover* cover = nullptr);

  // Whether rows may go eight pixels at a time (on by default where the processor has AVX2; asking for
  // it elsewhere changes nothing). Tests compare the two widths.
  static void SetWideRows(bool enabled);
  static bool WideRows();
  // Whether what is known about a texture's texels (TexelSummary) may cut work short (on by default).
  // Tests compare the pixels with and without.
  static void SetTexelSummaries(bool enabled);
  static bool TexelSummaries();
};

}  // namespace tulvi::engine
