#pragma once
// The masked-sprite shader (registered as Constants::Mask::SHADER_PATH, tagged "ToMasked" = "true") and
// the names of what it reads. A sprite drawn with it (SpriteRenderer::SetSharedMaterial) keeps its texels
// where the alpha texture, laid over the unit square of mask space, is opaque:
//   mask space  = "_WorldToMask" x (world x, y, 0, 1); the square runs from -0.5 to 0.5 on x and y
//   mask value  = red x alpha of "_AlphaTex" at (mask + 0.5) x "_AlphaTex_ST".xy + "_AlphaTex_ST".zw
//                 (a grey picture or a white shape on transparent both work); 0 outside the square
//   alpha      *= mask value while "_Enabled" is 1
// "_IsThisText" is declared (the mask sets it to 1 for texts) but changes nothing: the engine's text
// pictures carry their colours and coverage in the texture, so a text is cut as a sprite is.
#include <string_view>

#include "engine/render/material.h"

namespace tulvi::game::mask {

class AlphaMaskShader {
 public:
  static constexpr std::string_view ALPHA_TEX = "_AlphaTex";
  static constexpr std::string_view ALPHA_TEX_ST = "_AlphaTex_ST";
  static constexpr std::string_view WORLD_TO_MASK = "_WorldToMask";
  static constexpr std::string_view ENABLED = "_Enabled";
  static constexpr std::string_view IS_THIS_TEXT = "_IsThisText";
  static constexpr std::string_view MAIN_TEX = "_MainTex";
  static constexpr std::string_view MAIN_TEX_ST = "_MainTex_ST";
  // The tag that marks a material as one the mask drives.
  static constexpr std::string_view TO_MASKED_TAG = "ToMasked";

  // Registers the masked-sprite shader once (safe to call often).
  static void Ensure();
  // A new material for sprites that masks cut.
  static engine::MaterialPtr CreateMaskedSpriteMaterial();
  // Whether a material takes part in masking: its shader's "ToMasked" tag reads "true" in any case.
  static bool TakesPart(const engine::Material& material);
};

}  // namespace tulvi::game::mask
