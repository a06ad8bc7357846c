/*
 * Defines three small shader programs and registers each with its properties and blend mode. In
 * each program Bind copies the material's values into a Bound, and FragmentV then works from that
 * and the interpolated varyings alone. Textured gives the same inputs as a texture and a tint, so
 * it has to change together with FragmentV.
 */
#include "engine/render/builtin_shaders.h"

#include "engine/render/shader_program.h"

namespace tulvi::engine {
namespace {

struct BlitProgram {
  static constexpr uint32_t VARYINGS = VARYING_UV0;
  struct Bound {
    TextureSampler main;
  };
  static bool Bind(const ShaderInput& in, Bound& b) {
    // Static, so the name is turned into an id only on the first Bind.
    static const int MAIN_TEX = Shader::PropertyToID("_MainTex");
    b.main = in.Sampler(MAIN_TEX);
    return true;
  }
  static simd::MaskV FragmentV(const Bound& b, const VaryingsV& v, simd::ColorV& out) {
    out = b.main.Sample(v.uv[0].x, v.uv[0].y);
    return simd::AllTrue();
  }
  // The result points into b, so it must not outlive it.
  static TexturedForm Textured(const Bound& b) { return {&b.main, Color::White(), false}; }
};

struct UnlitTextureProgram {
  static constexpr uint32_t VARYINGS = VARYING_COLOR | VARYING_UV0;
  struct Bound {
    TextureSampler main;
    Color tint;
  };
  static bool Bind(const ShaderInput& in, Bound& b) {
    static const int MAIN_TEX = Shader::PropertyToID("_MainTex");
    static const int COLOR = Shader::PropertyToID("_Color");
    b.main = in.Sampler(MAIN_TEX);
    b.tint = in.GetColor(COLOR);
    return true;
  }
  static simd::MaskV FragmentV(const Bound& b, const VaryingsV& v, simd::ColorV& out) {
    // Alpha is multiplied too: texel alpha 0.5 with tint alpha 0.5 and vertex alpha 1 gives 0.25,
    // so alpha blending keeps three quarters of the destination.
    out = b.main.Sample(v.uv[0].x, v.uv[0].y) * v.color * simd::ColorV::Splat(b.tint);
    return simd::AllTrue();
  }
  static TexturedForm Textured(const Bound& b) { return {&b.main, b.tint}; }
};

struct UnlitColorProgram {
  static constexpr uint32_t VARYINGS = VARYING_COLOR;
  struct Bound {
    Color tint;
  };
  static bool Bind(const ShaderInput& in, Bound& b) {
    static const int COLOR = Shader::PropertyToID("_Color");
    b.tint = in.GetColor(COLOR);
    return true;
  }
  static simd::MaskV FragmentV(const Bound& b, const VaryingsV& v, simd::ColorV& out) {
    out = v.color * simd::ColorV::Splat(b.tint);
    return simd::AllTrue();
  }
  // Without a texture the sampler pointer is null, and the tint alone stands for the material.
  static TexturedForm Textured(const Bound& b) { return {nullptr, b.tint}; }
};

}  // namespace

void BuiltinShaders::Register() {
  // Each name is tested by itself, so a shader already defined under one of them is kept while the
  // others are still added.
  if (!Shader::FindQuiet(BLIT)) {
    Shader::Define(BLIT).DeclareTexture("_MainTex").AddPass<BlitProgram>(EBlendMode::Replace);
  }
  if (!Shader::FindQuiet(UNLIT_TEXTURE)) {
    Shader::Define(UNLIT_TEXTURE)
        .DeclareTexture("_MainTex")
        .DeclareColor("_Color", Color::White())
        .AddPass<UnlitTextureProgram>(EBlendMode::Alpha);
  }
  if (!Shader::FindQuiet(UNLIT_COLOR)) {
    Shader::Define(UNLIT_COLOR)
        .DeclareColor("_Color", Color::White())
        .AddPass<UnlitColorProgram>(EBlendMode::Alpha);
  }
}

}  // namespace tulvi::engine
