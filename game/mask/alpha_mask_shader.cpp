/*
 * Defines the shader program that cuts sprites by a mask texture, registers it and recognises
 * materials that use it. Bind gathers the textures and mask values for a draw, and Fragment then
 * works out each pixel's colour from them. CreateMaskedSpriteMaterial registers the shader before
 * naming it in a material, and TakesPart goes by the shader's tag, so other shaders carrying that
 * tag are driven as well.
 */
#include "game/mask/alpha_mask_shader.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/render/shader_program.h"
#include "game/common/constants.h"

namespace tulvi::game::mask {

using engine::Color;
using engine::Shader;
using engine::ShaderInput;
using engine::TextureSampler;
using engine::Varyings;
using engine::Vector2;
using engine::Vector4;

namespace {

struct MaskedSpriteProgram {
  static constexpr uint32_t VARYINGS = engine::VARYING_COLOR | engine::VARYING_UV0 | engine::VARYING_UV1;
  struct Bound {
    TextureSampler main;
    TextureSampler alpha;
    // Scale in x and y, offset in z and w; this default leaves the coordinates unchanged.
    Vector4 alphaST{1, 1, 0, 0};
    engine::Matrix4x4 worldToMask{1.0f};
    bool enabled = true;
  };

  static bool Bind(const ShaderInput& in, Bound& b) {
    static const int MAIN = Shader::PropertyToID(AlphaMaskShader::MAIN_TEX);
    static const int ALPHA = Shader::PropertyToID(AlphaMaskShader::ALPHA_TEX);
    static const int ALPHA_ST = Shader::PropertyToID(AlphaMaskShader::ALPHA_TEX_ST);
    static const int WORLD_TO_MASK = Shader::PropertyToID(AlphaMaskShader::WORLD_TO_MASK);
    static const int ENABLED = Shader::PropertyToID(AlphaMaskShader::ENABLED);
    b.main = in.Sampler(MAIN);
    // Tiling and offset come from "_AlphaTex_ST", as the mask writes them.
    b.alpha = TextureSampler(in.GetTexture(ALPHA), Vector4(1, 1, 0, 0), engine::EDefaultTexture::White);
    b.alphaST = in.GetVector(ALPHA_ST);
    b.worldToMask = in.GetMatrix(WORLD_TO_MASK);
    b.enabled = in.GetFloat(ENABLED) > 0.5f;
    return true;
  }

  static bool Fragment(const Bound& b, const Varyings& v, Color& out) {
    out = b.main.Sample(Vector2(v.uv[0].x, v.uv[0].y)) * v.color;
    if (b.enabled) {
      // The second UV set carries the pixel's world x and y, which the matrix takes into mask
      // space.
      const Vector4 m = b.worldToMask * Vector4(v.uv[1].x, v.uv[1].y, 0.0f, 1.0f);
      // Moves the square from -0.5..0.5 to 0..1: a mask x of 0.25 gives u = 0.75.
      const float u = m.x + 0.5f, w = m.y + 0.5f;
      if (u < 0.0f || u > 1.0f || w < 0.0f || w > 1.0f) return false;
      // The sampler was bound with neutral tiling, so tiling and offset are applied here, after
      // the bounds test. With scale 2 and offset 0.1, u = 0.75 samples at 1.6.
      const Color mask =
          b.alpha.Sample(Vector2(u * b.alphaST.x + b.alphaST.z, w * b.alphaST.y + b.alphaST.w));
      out.a *= mask.r * mask.a;
    }
    return out.a > 0.0f;
  }
};

}  // namespace

void AlphaMaskShader::Ensure() {
  // The static initialiser runs once per process, so later calls don't define the shader again.
  static const bool registered = [] {
    Shader::Define(common::Constants::Mask::SHADER_PATH)
        .DeclareTexture(MAIN_TEX)
        .DeclareTexture(ALPHA_TEX, engine::EDefaultTexture::White)
        .DeclareVector(ALPHA_TEX_ST, Vector4(1, 1, 0, 0))
        .DeclareMatrix(WORLD_TO_MASK)
        .DeclareFloat(ENABLED, 1.0f)
        .DeclareFloat(IS_THIS_TEXT, 0.0f)
        .SetTag(TO_MASKED_TAG, "true")
        .AddPass<MaskedSpriteProgram>(engine::EBlendMode::Alpha);
    return true;
  }();
  (void)registered;
}

engine::MaterialPtr AlphaMaskShader::CreateMaskedSpriteMaterial() {
  Ensure();
  auto material = std::make_shared<engine::Material>(common::Constants::Mask::SHADER_PATH);
  material->name = "Alpha-Mask-Background";
  return material;
}

bool AlphaMaskShader::TakesPart(const engine::Material& material) {
  const Shader* shader = material.shader();
  if (!shader) return false;
  std::string tag = shader->GetTag(TO_MASKED_TAG);
  // The unsigned char parameter matters: tolower is undefined for negative char values other than
  // EOF.
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
  return tag == "true";
}

}  // namespace tulvi::game::mask
