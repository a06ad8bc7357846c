// Golden pixels: rotated, tinted, textured quads with four texture-coordinate sets drawn by a command
// list through a program that discards outside the region of the quad's origin. The expected image is
// computed here independently, pixel by pixel, from the quads' placement.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/builtin_shaders.h"
#include "engine/render/graphics.h"
#include "engine/render/shader_program.h"
#include "render_test_support.h"

namespace tulvi::engine {
namespace {

constexpr int W = 64, H = 48;
constexpr float SIZE = 20.0f;

// Region map of the target: left half red, right half blue (one texel per pixel).
Color32 RegionAt(int x, int) {
  return x < W / 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
}

// Blue channel of the output: an affine function over the quad, carried by uv2.x.
float Ramp(float s, float t) {
  return 0.2f + 0.5f * s + 0.3f * t;
}

struct Ids {
  int main = Shader::PropertyToID("_MainTex"), region = Shader::PropertyToID("_RegionTex"),
      color = Shader::PropertyToID("_Color");
};

// Lane form.
struct FourSetsLanes {
  struct Bound {
    TextureSampler main, region;
    Color tint;
  };
  static bool Bind(const ShaderInput& in, Bound& b) {
    static const Ids ids;
    b.main = in.Sampler(ids.main);
    b.region = in.Sampler(ids.region);
    b.tint = in.GetColor(ids.color);
    return true;
  }
  static simd::MaskV FragmentV(const Bound& b, const VaryingsV& v, simd::ColorV& out) {
    simd::MaskV same = b.region.Point32(v.uv[1].x, v.uv[1].y) == b.region.Point32(v.uv[3].x, v.uv[3].y);
    out = b.main.Point(v.uv[0].x, v.uv[0].y) * v.color * simd::ColorV::Splat(b.tint);
    out.b = v.uv[2].x;
    return same;
  }
};

// The same program, one pixel at a time.
struct FourSetsPixels {
  using Bound = FourSetsLanes::Bound;
  static bool Bind(const ShaderInput& in, Bound& b) { return FourSetsLanes::Bind(in, b); }
  static bool Fragment(const Bound& b, const Varyings& v, Color& out) {
    if (b.region.Point32(v.uv[1]) != b.region.Point32(v.uv[3])) return false;
    out = b.main.Point(v.uv[0]) * v.color * b.tint;
    out.b = v.uv[2].x;
    return true;
  }
};

struct QuadPlacement {
  Vector2 centre;
  float degrees;
  Color vertexColor;
};

const QuadPlacement QUADS[] = {
    {{18.3f, 20.7f}, 30.0f, {1.0f, 0.5f, 1.0f, 1.0f}},
    {{40.6f, 26.2f}, -65.0f, {0.6f, 1.0f, 1.0f, 1.0f}},
    {{33.1f, 14.4f}, 12.5f, {1.0f, 1.0f, 1.0f, 1.0f}},  // straddles the region border: its right part is cut
};

std::shared_ptr<Mesh> QuadFor(const QuadPlacement& q) {
  auto mesh = testing::SwatchQuad(SIZE, SIZE);
  const float rad = glm::radians(q.degrees);
  std::vector<Vector2> uv1;
  std::vector<Vector4> uv2, uv3;
  std::vector<Color> colors;
  for (const Vector3& p : mesh->vertices()) {
    Vector2 world(q.centre.x + p.x * std::cos(rad) - p.y * std::sin(rad),
                  q.centre.y + p.x * std::sin(rad) + p.y * std::cos(rad));
    uv1.push_back({world.x / W, world.y / H});
    float s = p.x / SIZE + 0.5f, t = p.y / SIZE + 0.5f;
    uv2.push_back({Ramp(s, t), 0.0f, 0.0f, 0.0f});
    uv3.push_back({q.centre.x / W, q.centre.y / H, 0.0f, 0.0f});
    colors.push_back(q.vertexColor);
  }
  mesh->SetUVs(1, uv1);
  mesh->SetUVs(2, uv2);
  mesh->SetUVs(3, uv3);
  mesh->SetColors(colors);
  return mesh;
}

Matrix4x4 Placement(const QuadPlacement& q) {
  return glm::rotate(glm::translate(Matrix4x4(1.0f), Vector3(q.centre, 0.0f)), glm::radians(q.degrees),
                     Vector3(0, 0, 1));
}

class GoldenQuads : public ::testing::Test {
 protected:
  void SetUp() override {
    Shader::Define("Test/FourSetsLanes")
        .DeclareTexture("_MainTex")
        .DeclareTexture("_RegionTex")
        .DeclareColor("_Color")
        .AddPass<FourSetsLanes>(EBlendMode::Alpha);
    Shader::Define("Test/FourSetsPixels")
        .DeclareTexture("_MainTex")
        .DeclareTexture("_RegionTex")
        .DeclareColor("_Color")
        .AddPass<FourSetsPixels>(EBlendMode::Alpha);
    tip = testing::PointPatternTexture(2, 2);
    region = std::make_shared<Texture2D>(W, H);
    region->filterMode = FilterMode::Point;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) region->SetPixel(x, y, RegionAt(x, y));
  }

  RenderTexturePtr Draw(const std::string& shader) {
    auto material = std::make_shared<Material>(shader);
    material->SetTexture("_MainTex", tip);
    material->SetTexture("_RegionTex", region);
    material->SetColor("_Color", TINT);
    auto target = RenderTexture::CreateOrNull(W, H, "golden");
    CommandBuffer cb("golden");
    cb.SetRenderTarget(target);
    cb.ClearRenderTarget(Color(0, 0, 0, 0));
    cb.SetViewProjectionMatrices(Matrix4x4(1.0f), testing::PixelProjection(W, H));
    for (const auto& q : QUADS) cb.DrawMesh(QuadFor(q), Placement(q), material);
    Graphics::ExecuteCommandBuffer(cb);
    return target;
  }

  // Expected colour at pixel (x, y) and whether the pixel is decided without a tie: its centre is not
  // within a hair of a quad edge, a texel border of the tip or the region border.
  struct Expected {
    Color32 color{0, 0, 0, 0};
    bool certain = true;
  };
  Expected ExpectedAt(int x, int y) const {
    Expected e;
    Color dst = Color::Clear();
    const Vector2 centre(x + 0.5f, y + 0.5f);
    for (const auto& q : QUADS) {
      const float rad = glm::radians(q.degrees);
      Vector2 d = centre - q.centre;
      Vector2 local(d.x * std::cos(rad) + d.y * std::sin(rad), -d.x * std::sin(rad) + d.y * std::cos(rad));
      float s = local.x / SIZE + 0.5f, t = local.y / SIZE + 0.5f;
      const float hair = 0.02f / SIZE;
      auto near = [&](float v, float edge) { return std::abs(v - edge) < hair; };
      if (near(s, 0) || near(s, 1) || near(t, 0) || near(t, 1) || near(s, 0.5f) || near(t, 0.5f))
        e.certain = false;
      if (std::abs(centre.x - W / 2) < 0.05f) e.certain = false;
      if (s < 0 || s > 1 || t < 0 || t > 1) continue;
      if (RegionAt(x, y) != RegionAt(static_cast<int>(q.centre.x), static_cast<int>(q.centre.y))) continue;
      Color texel = testing::PatternTexel(s < 0.5f ? 0 : 1, t < 0.5f ? 0 : 1).ToColor();
      Color src = texel * q.vertexColor * TINT;
      src.b = Ramp(s, t);
      dst = {src.r * src.a + dst.r * (1 - src.a), src.g * src.a + dst.g * (1 - src.a),
             src.b * src.a + dst.b * (1 - src.a), src.a + dst.a * (1 - src.a)};
      e.color = Color32::From(dst);
    }
    return e;
  }

  void ExpectMatchesReference(const RenderTexture& image) {
    int compared = 0, painted = 0;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        Expected e = ExpectedAt(x, y);
        if (!e.certain) continue;
        ++compared;
        Color32 got = image.GetPixel(x, y);
        painted += got.a != 0;
        ASSERT_NEAR(got.r, e.color.r, 1) << "pixel " << x << "," << y;
        ASSERT_NEAR(got.g, e.color.g, 1) << "pixel " << x << "," << y;
        ASSERT_NEAR(got.b, e.color.b, 1) << "pixel " << x << "," << y;
        ASSERT_NEAR(got.a, e.color.a, 1) << "pixel " << x << "," << y;
      }
    }
    EXPECT_GT(compared, W * H * 9 / 10);
    EXPECT_GT(painted, 700);  // the three quads really drew
  }

  static constexpr Color TINT{1.0f, 0.9f, 1.0f, 0.8f};
  std::shared_ptr<Texture2D> tip, region;
};

TEST_F(GoldenQuads, LaneProgramMatchesTheReference) {
  ExpectMatchesReference(*Draw("Test/FourSetsLanes"));
}

TEST_F(GoldenQuads, PixelProgramMatchesTheReference) {
  ExpectMatchesReference(*Draw("Test/FourSetsPixels"));
}

TEST_F(GoldenQuads, BothProgramFormsGiveTheSameImage) {
  auto a = Draw("Test/FourSetsLanes"), b = Draw("Test/FourSetsPixels");
  int differing = 0;
  for (size_t i = 0; i < a->pixels().size(); ++i) {
    const Color32 p = a->pixels()[i], q = b->pixels()[i];
    differing += std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1 ||
                 std::abs(p.a - q.a) > 1;
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(GoldenQuads, DiscardedRegionStaysUntouched) {
  auto image = Draw("Test/FourSetsLanes");
  // The third quad reaches from x = 33.1 - 14 to beyond the border at 32 on the right; its origin is in the
  // blue half, so nothing of it lands in the red half except where the first quad already painted.
  int leftOfBorderPainted = 0;
  for (int y = 4; y < 12; ++y)
    for (int x = 22; x < 32; ++x) leftOfBorderPainted += image->GetPixel(x, y).a != 0;
  EXPECT_EQ(leftOfBorderPainted, 0);
  EXPECT_NE(image->GetPixel(36, 14).a, 0);
}

// A hand-checked table: an axis-aligned 4 x 4 quad at pixels 2..5 x 3..6 with a 2 x 2 texture, no tint.
TEST(CommandBufferTable, AxisAlignedQuadTexelsLandOnKnownPixels) {
  auto tex = testing::PointPatternTexture(2, 2);
  auto material = std::make_shared<Material>(BuiltinShaders::UNLIT_TEXTURE);
  material->SetTexture("_MainTex", tex);
  auto target = RenderTexture::CreateOrNull(8, 10);
  CommandBuffer cb;
  cb.SetRenderTarget(target);
  cb.ClearRenderTarget(Color(0, 0, 0, 1));
  cb.SetViewProjectionMatrices(Matrix4x4(1.0f), testing::PixelProjection(8, 10));
  cb.DrawMesh(testing::SwatchQuad(4, 4), glm::translate(Matrix4x4(1.0f), Vector3(4, 5, 0)), material);
  Graphics::ExecuteCommandBuffer(cb);
  struct Row {
    int x, y;
    Color32 expected;
  };
  const Row table[] = {
      {2, 3, testing::PatternTexel(0, 0)},
      {3, 4, testing::PatternTexel(0, 0)},
      {4, 3, testing::PatternTexel(1, 0)},
      {5, 4, testing::PatternTexel(1, 0)},
      {2, 5, testing::PatternTexel(0, 1)},
      {5, 6, testing::PatternTexel(1, 1)},
      {1, 3, {0, 0, 0, 255}},
      {6, 6, {0, 0, 0, 255}},
      {3, 2, {0, 0, 0, 255}},
      {3, 7, {0, 0, 0, 255}},
  };
  for (const Row& r : table) EXPECT_EQ(target->GetPixel(r.x, r.y), r.expected) << r.x << "," << r.y;
}

}  // namespace
}  // namespace tulvi::engine
