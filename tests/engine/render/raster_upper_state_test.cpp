// Rows drawn with 256-bit registers must leave their upper halves clean: code after them that uses
// 128-bit registers (SSE, libmypaint's loops) runs several times slower while they are dirty.
#include <gtest/gtest.h>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/builtin_shaders.h"
#include "engine/render/graphics.h"
#include "engine/render/raster/raster_options.h"
#include "render_test_support.h"

namespace tulvi::engine {
namespace {

#if defined(__x86_64__)

// Whether the processor reports which register state is in use (XGETBV with ECX = 1).
bool CanReadStateInUse() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid_count(0xD, 1, &a, &b, &c, &d)) return false;
  return (a & (1u << 2)) != 0;
}

// Whether the upper halves of the vector registers hold anything (the AVX bit of XINUSE).
bool UpperHalvesDirty() {
  uint32_t lo, hi;
  asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
  return (lo & (1u << 2)) != 0;
}

struct DrawKind {
  const char* name;
  std::shared_ptr<Texture2D> texture;  // null: one colour
  float turn;                          // degrees
  float scale;
};

TEST(RasterUpperState, EveryWideRowLeavesTheUpperHalvesClean) {
  if (RasterOptions::Widest() != ERasterLanes::Eight || !CanReadStateInUse())
    GTEST_SKIP() << "no eight-pixel rows, or the processor cannot tell";
  BuiltinShaders::Register();
  auto pattern = testing::PointPatternTexture(5, 4);
  pattern->filterMode = FilterMode::Bilinear;
  auto copied = testing::PointPatternTexture(5, 4);
  auto tip = std::make_shared<Texture2D>(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) tip->row(y)[x] = {250, 120, 30, static_cast<uint8_t>(x * 16 + y)};
  const DrawKind kinds[] = {
      {"one colour", nullptr, 0, 1},
      {"copied texels", copied, 0, 1},
      {"turned and filtered", pattern, 30, 6},
      {"turned and filtered, one colour in alpha cells", tip, 30, 3},
      {"magnified upright, filtered by levels", pattern, 0, 7},
  };
  auto target = RenderTexture::CreateOrNull(96, 64);
  for (const DrawKind& kind : kinds) {
    auto mesh = testing::SwatchQuad(kind.texture ? kind.texture->width() * kind.scale : 70,
                                    kind.texture ? kind.texture->height() * kind.scale : 50);
    const Matrix4x4 model = glm::rotate(glm::translate(Matrix4x4(1.0f), Vector3(48, 32, 0)),
                                        glm::radians(kind.turn), Vector3(0, 0, 1));
    Material material(kind.texture ? BuiltinShaders::UNLIT_TEXTURE : BuiltinShaders::UNLIT_COLOR);
    material.SetColor("_Color", Color(1, 1, 1, 0.75f));
    if (kind.texture) material.SetTexture("_MainTex", kind.texture);
    for (int blend = 0; blend < BLEND_MODE_COUNT; ++blend) {
      material.SetBlendMode(static_cast<EBlendMode>(blend));
      asm volatile("vzeroupper");
      Graphics::DrawMeshNow(*target, *mesh, model, material, 0, Matrix4x4(1.0f),
                            testing::PixelProjection(96, 64));
      EXPECT_FALSE(UpperHalvesDirty()) << kind.name << ", blend mode " << blend;
    }
  }
}

#endif

}  // namespace
}  // namespace tulvi::engine
