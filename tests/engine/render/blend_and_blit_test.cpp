/*
 * Checks how source and destination colours mix in each blend mode, and how clears and blits write
 * whole render targets. The blend tests go through one helper that prefills a tiny target, draws a
 * covering quad and returns one texel, so expected bytes can be worked out by hand. The later
 * tests call Graphics directly or record a CommandBuffer, where nothing is drawn until
 * ExecuteCommandBuffer runs. Exact comparisons are used where the result is a whole byte or a
 * copied texel, and a tolerance where rounding may differ.
 */
#include <gtest/gtest.h>

#include "engine/render/builtin_shaders.h"
#include "engine/render/graphics.h"
#include "engine/render/shader_program.h"
#include "render_test_support.h"

namespace tulvi::engine {
namespace {

// Draws one colour over one destination texel with a blend mode.
Color32 BlendOnce(EBlendMode mode, Color src, Color32 dst) {
  auto rt = RenderTexture::CreateOrNull(2, 2);
  std::fill(rt->pixels().begin(), rt->pixels().end(), dst);
  Material m(BuiltinShaders::UNLIT_COLOR);
  m.SetColor("_Color", src);
  m.SetBlendMode(mode);
  // The quad is centred on the origin and spans -1 to 1 on both axes, so under an identity matrix
  // it covers the target, including texel (1, 1), which is read back.
  Graphics::DrawMeshNow(*rt, *testing::SwatchQuad(2, 2), Matrix4x4(1.0f), m);
  return rt->GetPixel(1, 1);
}

TEST(BlendModes, EachModeCombinesSourceAndDestinationAsDefined) {
  const Color src(0.8f, 0.4f, 0.2f, 0.5f);
  const Color32 dst{100, 200, 50, 128};
  struct Case {
    EBlendMode mode;
    Color32 expected;
  };
  // Hand-computed: d = dst / 255, results rounded to the nearest byte.
  const Case cases[] = {
      // rgb = s*a + d*(1-a); a = a + da*(1-a)
      {EBlendMode::Alpha, {152, 151, 51, 192}},
      // rgb = s + d*(1-a)
      {EBlendMode::Premultiplied, {254, 202, 76, 192}},
      // rgb = d + s*a; a = da + a (clamped)
      {EBlendMode::Additive, {202, 251, 76, 255}},
      // rgb = d * s; alpha kept
      {EBlendMode::Multiply, {80, 80, 10, 128}},
      // colour kept; a = da * (1 - a)
      {EBlendMode::Erase, {100, 200, 50, 64}},
      {EBlendMode::Replace, {204, 102, 51, 128}},
  };
  for (const Case& c : cases) {
    Color32 got = BlendOnce(c.mode, src, dst);
    // One step of slack absorbs rounding of halves: Alpha mode gives alpha 127.5 + 64 = 191.5,
    // which the table lists as 192. The streamed mode number tells which row failed.
    EXPECT_NEAR(got.r, c.expected.r, 1) << static_cast<int>(c.mode);
    EXPECT_NEAR(got.g, c.expected.g, 1) << static_cast<int>(c.mode);
    EXPECT_NEAR(got.b, c.expected.b, 1) << static_cast<int>(c.mode);
    EXPECT_NEAR(got.a, c.expected.a, 1) << static_cast<int>(c.mode);
  }
}

TEST(BlendModes, EraseWithAnOpaqueSourceLeavesTransparency) {
  // The source alpha of 1 leaves 255 * (1 - 1) = 0, with nothing to round, so the comparison is
  // exact.
  EXPECT_EQ(BlendOnce(EBlendMode::Erase, Color(0, 0, 0, 1), {10, 20, 30, 255}).a, 0);
}

TEST(ClearAndBlit, ClearFillsTheWholeTargetAndMarksItChanged) {
  auto rt = RenderTexture::CreateOrNull(3, 2);
  // The version is read before the clear because the test needs growth, not a particular number.
  uint64_t before = rt->version();
  Graphics::ClearRenderTarget(*rt, Color(1, 0, 0, 0.5f));
  EXPECT_GT(rt->version(), before);
  // Alpha 0.5 becomes 127.5 and must round up to 128. The extra parentheses keep the macro from
  // splitting the braces at their commas.
  for (const Color32& c : rt->pixels()) EXPECT_EQ(c, (Color32{255, 0, 0, 128}));
}

TEST(ClearAndBlit, SameSizeBlitCopiesTexelForTexel) {
  auto src = testing::PointPatternTexture(3, 2);
  auto dst = RenderTexture::CreateOrNull(3, 2);
  Graphics::Blit(src, *dst);
  EXPECT_EQ(dst->pixels(), src->pixels());
}

TEST(ClearAndBlit, BlitIntoAnotherSizeResamplesWithTheSourceFilter) {
  auto src = testing::PointPatternTexture(2, 2);
  auto dst = RenderTexture::CreateOrNull(4, 4);
  Graphics::Blit(src, *dst);
  // Each source texel must fill a 2 x 2 block. Texel (2, 1) has its centre at u = 2.5 / 4 = 0.625
  // and v = 1.5 / 4 = 0.375, so it takes source texel (1, 0); linear filtering would mix
  // neighbours here.
  EXPECT_EQ(dst->GetPixel(0, 0), testing::PatternTexel(0, 0));
  EXPECT_EQ(dst->GetPixel(1, 1), testing::PatternTexel(0, 0));
  EXPECT_EQ(dst->GetPixel(2, 1), testing::PatternTexel(1, 0));
  EXPECT_EQ(dst->GetPixel(3, 3), testing::PatternTexel(1, 1));
}

TEST(ClearAndBlit, BlitThroughAMaterialLeavesTheMaterialUnchanged) {
  auto src = testing::SolidTexture(4, 4, {200, 100, 50, 255});
  auto dst = RenderTexture::CreateOrNull(4, 4);
  Material tint(BuiltinShaders::UNLIT_TEXTURE);
  tint.SetColor("_Color", Color(0.5f, 1, 1, 1));
  tint.SetBlendMode(EBlendMode::Replace);
  Graphics::Blit(src, *dst, &tint);
  for (const Color32& c : dst->pixels()) EXPECT_EQ(c, (Color32{100, 100, 50, 255}));
  // The blit has to supply its source for this draw alone; a texture left on the material would
  // leak into later draws.
  EXPECT_EQ(tint.GetTexture("_MainTex"), nullptr);
}

// Reads the texel one row below: a blit of a texture onto itself must see the rows as they were.
struct ShiftUpProgram {
  static constexpr uint32_t VARYINGS = VARYING_UV0;
  struct Bound {
    TextureSampler main;
    float texel;
  };
  static bool Bind(const ShaderInput& in, Bound& b) {
    b.main = in.Sampler(Shader::PropertyToID("_MainTex"));
    // One row in texture coordinates, worked out once in Bind rather than per pixel: 0.25 for four
    // rows.
    b.texel = 1.0f / static_cast<float>(b.main.height());
    return true;
  }
  static bool Fragment(const Bound& b, const Varyings& v, Color& out) {
    // The bottom row samples v = 0.125 - 0.25, below the texture, and the expected 10 shows that
    // it gets the edge row again.
    out = b.main.Point({v.uv[0].x, v.uv[0].y - b.texel});
    return true;
  }
};

TEST(ClearAndBlit, BlitOfATargetOntoItselfReadsTheOldTexels) {
  Shader::Define("Test/ShiftUp").DeclareTexture("_MainTex").AddPass<ShiftUpProgram>(EBlendMode::Replace);
  auto rt = RenderTexture::CreateOrNull(1, 4);
  for (int y = 0; y < 4; ++y) rt->SetPixel(0, y, {static_cast<uint8_t>(10 * (y + 1)), 0, 0, 255});
  CommandBuffer cb;
  cb.Blit(rt, rt, std::make_shared<Material>("Test/ShiftUp"));
  Graphics::ExecuteCommandBuffer(cb);
  // Rows start as 10, 20, 30, 40. Reading rows already overwritten from the bottom up would spread
  // the first value and give 10 everywhere.
  const uint8_t expected[] = {10, 10, 20, 30};
  for (int y = 0; y < 4; ++y) EXPECT_EQ(rt->GetPixel(0, y).r, expected[y]) << y;
}

TEST(ClearAndBlit, CommandBufferRunsClearDrawAndBlitInOrder) {
  auto canvas = RenderTexture::CreateOrNull(4, 4, "canvas");
  auto copy = RenderTexture::CreateOrNull(4, 4, "copy");
  auto red = std::make_shared<Material>(BuiltinShaders::UNLIT_COLOR);
  red->SetColor("_Color", Color::Red());
  CommandBuffer cb("BackLayer commandBuffer");
  cb.SetRenderTarget(canvas);
  cb.ClearRenderTarget(Color::White());
  cb.SetViewProjectionMatrices(Matrix4x4(1.0f), testing::PixelProjection(4, 4));
  // Moved by (1, 1), the quad covers pixels 0 to 1 on each axis, so (0, 0) turns red and (3, 3)
  // stays white.
  cb.DrawMesh(testing::SwatchQuad(2, 2), glm::translate(Matrix4x4(1.0f), Vector3(1, 1, 0)), red);
  cb.Blit(canvas, copy);
  cb.ClearRenderTarget(Color::Black());  // still the canvas: a blit does not change the target
  Graphics::ExecuteCommandBuffer(cb);
  // The copy keeps the red square because it was taken before the black clear that follows it in
  // the list.
  EXPECT_EQ(copy->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(copy->GetPixel(3, 3), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(canvas->GetPixel(0, 0), (Color32{0, 0, 0, 255}));
  cb.Clear();
  EXPECT_EQ(cb.size(), 0u);
}

}  // namespace
}  // namespace tulvi::engine
