// The integer loop of the unlit texture program against a plain floating-point reference: upright quads
// magnified, one to one and minified, bilinear and point, tinted or not, over an opaque background, with
// texels that are transparent, translucent and opaque. Fixed-point rounding may move a channel by a step
// or two; reading a wrong texel moves it by tens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <random>
#include <string>

#include "engine/render/builtin_shaders.h"
#include "engine/render/graphics.h"
#include "engine/render/raster/textured_raster.h"
#include "render_test_support.h"

namespace tulvi::engine {
namespace {

constexpr int TARGET_W = 96, TARGET_H = 40;
constexpr Color32 BACKGROUND{90, 60, 30, 255};

// Neighbouring texels differ by far more than the tolerance in every channel.
Color32 TexelAt(int x, int y) {
  const uint8_t alpha = (x + y) % 4 == 0 ? 0 : (x + y) % 4 == 1 ? 128 : 255;
  return {static_cast<uint8_t>(20 + (x * 70) % 230), static_cast<uint8_t>(240 - (y * 90) % 220),
          static_cast<uint8_t>((x * 40 + y * 110) % 256), alpha};
}

std::shared_ptr<Texture2D> MakeTexture(int w, int h, FilterMode filter) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->filterMode = filter;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, TexelAt(x, y));
  return t;
}

struct Case {
  const char* name;
  int texW, texH;
  int quadX, quadY, quadW, quadH;  // pixels covered: quadX .. quadX + quadW - 1, the same in y
  FilterMode filter;
  Color tint;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// The texture's colour at texel-space (u, v), 0..1 per channel, clamped to the edge texels.
Color Sample(const Case& c, double u, double v) {
  auto texel = [&](int x, int y) {
    const Color32 t = TexelAt(std::clamp(x, 0, c.texW - 1), std::clamp(y, 0, c.texH - 1));
    return std::array<double, 4>{t.r / 255.0, t.g / 255.0, t.b / 255.0, t.a / 255.0};
  };
  std::array<double, 4> out{};
  if (c.filter == FilterMode::Point) {
    out = texel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
  } else {
    u = std::clamp(u - 0.5, 0.0, c.texW - 1.0), v = std::clamp(v - 0.5, 0.0, c.texH - 1.0);
    const int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
    const double fu = u - x, fv = v - y;
    const auto a = texel(x, y), b = texel(x + 1, y), d = texel(x, y + 1), e = texel(x + 1, y + 1);
    for (int k = 0; k < 4; ++k)
      out[k] = (a[k] * (1 - fu) + b[k] * fu) * (1 - fv) + (d[k] * (1 - fu) + e[k] * fu) * fv;
  }
  return {static_cast<float>(out[0] * c.tint.r), static_cast<float>(out[1] * c.tint.g),
          static_cast<float>(out[2] * c.tint.b), static_cast<float>(out[3] * c.tint.a)};
}

Color32 Expected(const Case& c, int px, int py) {
  const bool inside = px >= c.quadX && px < c.quadX + c.quadW && py >= c.quadY && py < c.quadY + c.quadH;
  if (!inside) return BACKGROUND;
  const double u = (px + 0.5 - c.quadX) / c.quadW * c.texW, v = (py + 0.5 - c.quadY) / c.quadH * c.texH;
  const Color s = Sample(c, u, v);
  const Color32 d = BACKGROUND;
  auto mix = [&](float src, uint8_t dst) {
    return static_cast<uint8_t>(
        std::lround(std::clamp(src * s.a + dst / 255.0f * (1 - s.a), 0.0f, 1.0f) * 255));
  };
  return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255};
}

class TexturedRasterCases : public ::testing::TestWithParam<Case> {};

TEST_P(TexturedRasterCases, PixelsMatchTheFloatingPointReference) {
  const Case& c = GetParam();
  auto material = std::make_shared<Material>(BuiltinShaders::UNLIT_TEXTURE);
  material->SetTexture("_MainTex", MakeTexture(c.texW, c.texH, c.filter));
  material->SetColor("_Color", c.tint);
  auto target = RenderTexture::CreateOrNull(TARGET_W, TARGET_H);
  CommandBuffer cb;
  cb.SetRenderTarget(target);
  cb.ClearRenderTarget(BACKGROUND.ToColor());
  cb.SetViewProjectionMatrices(Matrix4x4(1.0f), testing::PixelProjection(TARGET_W, TARGET_H));
  const Vector3 centre(c.quadX + c.quadW / 2.0f, c.quadY + c.quadH / 2.0f, 0);
  cb.DrawMesh(testing::SwatchQuad(static_cast<float>(c.quadW), static_cast<float>(c.quadH)),
              glm::translate(Matrix4x4(1.0f), centre), material);
  Graphics::ExecuteCommandBuffer(cb);

  int worst = 0, worstX = -1, worstY = -1;
  for (int y = 0; y < TARGET_H; ++y)
    for (int x = 0; x < TARGET_W; ++x) {
      const Color32 got = target->GetPixel(x, y), want = Expected(c, x, y);
      const int diff = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                                 std::abs(got.a - want.a)});
      if (diff > worst) worst = diff, worstX = x, worstY = y;
    }
  EXPECT_LE(worst, 2) << "at " << worstX << "," << worstY;
}

const Color WHITE = Color::White();
const Color TINT{0.9f, 0.6f, 0.8f, 0.7f};

INSTANTIATE_TEST_SUITE_P(
    UprightQuads, TexturedRasterCases,
    ::testing::Values(
        // Rows that keep v, wide enough to blend their texel rows first; their ends clamp to the edge.
        Case{"MagnifiedBilinear", 6, 5, 3, 2, 70, 33, FilterMode::Bilinear, WHITE},
        Case{"MagnifiedBilinearTinted", 6, 5, 10, 4, 50, 30, FilterMode::Bilinear, TINT},
        Case{"MagnifiedBilinearNarrow", 3, 4, 5, 5, 6, 20, FilterMode::Bilinear, WHITE},
        Case{"MinifiedBilinear", 60, 30, 8, 3, 37, 21, FilterMode::Bilinear, TINT},
        // One texel per pixel: runs of texels, copied where opaque and untinted.
        Case{"OneToOneBilinear", 41, 17, 7, 9, 41, 17, FilterMode::Bilinear, WHITE},
        Case{"OneToOnePoint", 45, 19, 2, 3, 45, 19, FilterMode::Point, WHITE},
        Case{"OneToOnePointTinted", 45, 19, 30, 12, 45, 19, FilterMode::Point, TINT},
        Case{"MagnifiedPoint", 7, 5, 1, 1, 63, 35, FilterMode::Point, TINT}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A busy picture: rotated, scaled and upright quads (runs, single texels, four-texel and row-blended
// filtering, rows clamped at the texture's edges), tinted and not, over a noisy background, drawn the way
// the loop is currently set.
class BusyPicture {
 public:
  static constexpr int W = 160, H = 120;

  // texels(w, h, rng) makes each quad's texture; filters lists the filters to use. The textures drawn at
  // their own size are firstWidth texels wide.
  template <typename Texels>
  BusyPicture(EBlendMode blend, Texels texels, std::initializer_list<FilterMode> filters,
              int firstWidth = 8) {
    _background = Noise(W, H, false);
    _background->filterMode = FilterMode::Point;
    for (FilterMode filter : filters)
      for (int k = 0; k < 3; ++k) {
        auto tex = texels(k == 0 ? firstWidth : 8 + 13 * k, 6 + 17 * k, _rng);
        tex->filterMode = filter;
        auto m = std::make_shared<Material>(BuiltinShaders::UNLIT_TEXTURE);
        m->SetTexture("_MainTex", tex);
        m->SetColor("_Color", k == 1 ? Color(0.8f, 0.5f, 0.9f, 0.6f) : Color::White());
        m->SetBlendMode(blend);
        _materials.push_back(m);
      }
    // Placements: the texture's own size on whole pixels (runs), magnified and minified upright, turned.
    std::uniform_real_distribution<float> pos(-10.0f, 170.0f), size(3.0f, 90.0f), turn(0.0f, 6.2832f);
    for (int i = 0; i < 90; ++i) {
      const size_t material = static_cast<size_t>(i) % _materials.size();
      const Texture& tex = *_materials[material]->GetTexture("_MainTex");
      Matrix4x4 m = glm::translate(Matrix4x4(1.0f), Vector3(std::floor(pos(_rng)), std::floor(pos(_rng)), 0));
      float w = size(_rng), h = size(_rng);
      if (i % 3 == 0) {
        w = static_cast<float>(tex.width()), h = static_cast<float>(tex.height());
        m = glm::translate(m, Vector3(w / 2, h / 2, 0));  // whole pixels
      } else if (i % 3 == 2) {
        m = glm::rotate(m, turn(_rng), Vector3(0, 0, 1));
      }
      _quads.push_back({material, m, w, h});
    }
  }

  // Noise texels; with alphaSteps a mix of transparent, opaque and translucent ones.
  static std::shared_ptr<Texture2D> Noise(int w, int h, bool alphaSteps, std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255);
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int a = byte(rng);
        const uint8_t alpha = !alphaSteps ? static_cast<uint8_t>(a)
                              : a < 80    ? 0
                              : a < 170   ? 255
                                          : static_cast<uint8_t>(a);
        t->SetPixel(x, y,
                    {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                     static_cast<uint8_t>(byte(rng)), alpha});
      }
    return t;
  }

  std::shared_ptr<RenderTexture> Draw() const {
    auto target = RenderTexture::CreateOrNull(W, H);
    CommandBuffer cb;
    cb.SetRenderTarget(target);
    cb.Blit(_background, target);
    cb.SetViewProjectionMatrices(Matrix4x4(1.0f), testing::PixelProjection(W, H));
    for (const Quad& q : _quads) cb.DrawMesh(testing::SwatchQuad(q.w, q.h), q.matrix, _materials[q.material]);
    Graphics::ExecuteCommandBuffer(cb);
    return target;
  }

  static int Differing(const RenderTexture& a, const RenderTexture& b) {
    int differing = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) differing += !(a.GetPixel(x, y) == b.GetPixel(x, y));
    return differing;
  }

 private:
  struct Quad {
    size_t material;
    Matrix4x4 matrix;
    float w, h;
  };
  std::shared_ptr<Texture2D> Noise(int w, int h, bool alphaSteps) { return Noise(w, h, alphaSteps, _rng); }

  std::mt19937 _rng{11};
  std::shared_ptr<Texture2D> _background;
  std::vector<std::shared_ptr<Material>> _materials;
  std::vector<Quad> _quads;
};

// Rows eight pixels wide and four wide must agree to the bit, for every blend mode.
class WideRows : public ::testing::TestWithParam<EBlendMode> {
 protected:
  void TearDown() override { TexturedRaster::SetWideRows(true); }
};

TEST_P(WideRows, GiveTheSamePixelsAsFourPixelRows) {
  if (!TexturedRaster::WideRows()) GTEST_SKIP() << "rows go four pixels at a time on this processor";
  const BusyPicture picture(
      GetParam(), [](int w, int h, std::mt19937& rng) { return BusyPicture::Noise(w, h, true, rng); },
      {FilterMode::Point, FilterMode::Bilinear});
  TexturedRaster::SetWideRows(true);
  auto wide = picture.Draw();
  TexturedRaster::SetWideRows(false);
  auto narrow = picture.Draw();
  EXPECT_EQ(BusyPicture::Differing(*wide, *narrow), 0);
}

// Textures whose texels share one colour and differ in alpha alone (brush tips: soft dots, hard masks)
// take a path that reads alpha only; it must agree to the bit with the general one and with four-pixel
// rows, for white, grey and coloured texels, every blend mode.
class OneColourTextures : public ::testing::TestWithParam<EBlendMode> {
 protected:
  void TearDown() override {
    TexturedRaster::SetWideRows(true);
    TexturedRaster::SetTexelSummaries(true);
  }
};

// The picture drawn with texel summaries against the general path, and against four-pixel rows.
void ExpectSummariesChangeNoPixel(const BusyPicture& picture) {
  TexturedRaster::SetTexelSummaries(true);
  auto summarised = picture.Draw();
  TexturedRaster::SetTexelSummaries(false);
  auto general = picture.Draw();
  EXPECT_EQ(BusyPicture::Differing(*summarised, *general), 0);
  TexturedRaster::SetTexelSummaries(true);
  TexturedRaster::SetWideRows(false);
  auto narrow = picture.Draw();
  TexturedRaster::SetWideRows(true);
  EXPECT_EQ(BusyPicture::Differing(*summarised, *narrow), 0);
}

TEST_P(OneColourTextures, GiveTheSamePixelsAsTheGeneralPath) {
  for (Color32 colour : {Color32{255, 255, 255, 0}, Color32{128, 128, 128, 0}, Color32{250, 90, 20, 0}}) {
    SCOPED_TRACE(::testing::Message()
                 << "colour " << int{colour.r} << "," << int{colour.g} << "," << int{colour.b});
    auto texels = [&](int w, int h, std::mt19937& rng) {
      std::uniform_int_distribution<int> byte(0, 255);
      auto t = std::make_shared<Texture2D>(w, h);
      const bool dot = w % 2 == 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // A soft dot, transparent outside its circle, or steps of transparent, opaque and translucent.
          const float d = std::hypot((x + 0.5f) / w - 0.5f, (y + 0.5f) / h - 0.5f) * 2.0f;
          const int a = byte(rng);
          const uint8_t alpha = dot       ? Color32::ToByte(std::clamp(1.2f - d * 1.2f, 0.0f, 1.0f))
                                : a < 80  ? 0
                                : a < 170 ? 255
                                          : static_cast<uint8_t>(a);
          t->SetPixel(x, y, {colour.r, colour.g, colour.b, alpha});
        }
      return t;
    };
    // Runs long enough for sixteen pixels at a time.
    ExpectSummariesChangeNoPixel(
        BusyPicture(GetParam(), texels, {FilterMode::Point, FilterMode::Bilinear}, 44));
  }
}

// Textures of one texel value (plain panels) draw as one colour, and opaque one-colour cells as the colour
// itself: both must agree to the bit with the general path and with four-pixel rows, for opaque,
// translucent and transparent texels, every blend mode.
TEST_P(OneColourTextures, PlainTexturesAndOpaqueDiscsGiveTheSamePixelsAsTheGeneralPath) {
  for (Color32 texel : {Color32{255, 250, 230, 230}, Color32{40, 200, 90, 255}, Color32{128, 128, 128, 0},
                        Color32{250, 90, 20, 128}}) {
    SCOPED_TRACE(::testing::Message() << "texel " << int{texel.r} << "," << int{texel.g} << ","
                                      << int{texel.b} << "," << int{texel.a});
    auto texels = [&](int w, int h, std::mt19937&) {
      auto t = std::make_shared<Texture2D>(w, h);
      const bool plain = w % 2 == 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Plain, or an opaque disc with a one-texel soft edge and transparent corners (as sprite blobs).
          const float r = std::min(w, h) / 2.0f, dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - h / 2.0f;
          const float a = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
          t->SetPixel(x, y, plain ? texel : Color32{texel.r, texel.g, texel.b, Color32::ToByte(a)});
        }
      return t;
    };
    ExpectSummariesChangeNoPixel(
        BusyPicture(GetParam(), texels, {FilterMode::Point, FilterMode::Bilinear}, 44));
  }
}

// Filtering keeps a channel that is the same in all four texels exactly: a texture of one texel value
// turned and scaled gives the pixels of its texel read unfiltered, and opaque texels of any colours stay
// opaque (over a transparent target, alpha 255 wherever the quad covers the pixel whole).
TEST(TexturedRasterFilter, KeepsAChannelThatIsTheSameInEveryTexel) {
  constexpr int W = 64, H = 48;
  auto draw = [&](const std::shared_ptr<Texture2D>& tex, FilterMode filter, Color background) {
    tex->filterMode = filter;
    auto material = std::make_shared<Material>(BuiltinShaders::UNLIT_TEXTURE);
    material->SetTexture("_MainTex", tex);
    auto target = RenderTexture::CreateOrNull(W, H);
    CommandBuffer cb;
    cb.SetRenderTarget(target);
    cb.ClearRenderTarget(background);
    cb.SetViewProjectionMatrices(Matrix4x4(1.0f), testing::PixelProjection(W, H));
    const Matrix4x4 turned =
        glm::rotate(glm::translate(Matrix4x4(1.0f), Vector3(22, 24, 0)), 0.6f, Vector3(0, 0, 1));
    cb.DrawMesh(testing::SwatchQuad(30, 26), turned, material);
    cb.DrawMesh(testing::SwatchQuad(21, 40), glm::translate(Matrix4x4(1.0f), Vector3(50, 24, 0)), material);
    Graphics::ExecuteCommandBuffer(cb);
    return target;
  };
  for (bool summaries : {true, false})
    for (bool wide : {true, false}) {
      SCOPED_TRACE(::testing::Message() << (summaries ? "summaries" : "general") << (wide ? ", wide" : ""));
      TexturedRaster::SetTexelSummaries(summaries);
      TexturedRaster::SetWideRows(wide);
      auto plain = std::make_shared<Texture2D>(5, 4, Color32{255, 250, 230, 230});
      auto filtered = draw(plain, FilterMode::Bilinear, BACKGROUND.ToColor());
      auto read = draw(plain, FilterMode::Point, BACKGROUND.ToColor());
      EXPECT_EQ(BusyPicture::Differing(*filtered, *read), 0);
      std::mt19937 rng(9);
      std::uniform_int_distribution<int> byte(0, 255);
      auto opaque = std::make_shared<Texture2D>(7, 6);
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
          opaque->SetPixel(x, y,
                           {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                            static_cast<uint8_t>(byte(rng)), 255});
      const Color32 drawn = read->GetPixel(22, 24);
      EXPECT_NE(drawn, BACKGROUND);
      auto over = draw(opaque, FilterMode::Bilinear, Color::Clear());
      int translucent = 0;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const uint8_t a = over->GetPixel(x, y).a;
          translucent += a != 255 && std::abs(x - 22) < 8 && std::abs(y - 24) < 8;
        }
      EXPECT_EQ(translucent, 0);
      EXPECT_EQ(over->GetPixel(22, 24).a, 255);
      EXPECT_EQ(over->GetPixel(50, 24).a, 255);
    }
  TexturedRaster::SetTexelSummaries(true);
  TexturedRaster::SetWideRows(true);
}

// Rows of every length ending at every distance from the target's right edge: a short last group reads and
// rewrites the pixels past its row where the target row has them, and only there. Filtered, row-blended
// and single-texel rows, upright and turned, over a noisy background that shows any pixel touched twice.
TEST_P(WideRows, ShortLastGroupsKeepThePixelsPastTheirRow) {
  if (!TexturedRaster::WideRows()) GTEST_SKIP() << "rows go four pixels at a time on this processor";
  constexpr int W = 64, H = 48;
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> byte(0, 255);
  auto background = std::make_shared<Texture2D>(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      background->SetPixel(x, y,
                           {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                            static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng))});
  auto tex = std::make_shared<Texture2D>(9, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      tex->SetPixel(x, y,
                    {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                     static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(x == 4 ? 0 : 60 + 20 * y)});
  for (FilterMode filter : {FilterMode::Bilinear, FilterMode::Point}) {
    tex->filterMode = filter;
    auto material = std::make_shared<Material>(BuiltinShaders::UNLIT_TEXTURE);
    material->SetTexture("_MainTex", tex);
    material->SetBlendMode(GetParam());
    auto draw = [&](bool wide) {
      TexturedRaster::SetWideRows(wide);
      auto target = RenderTexture::CreateOrNull(W, H);
      CommandBuffer cb;
      cb.SetRenderTarget(target);
      cb.Blit(background, target);
      cb.SetViewProjectionMatrices(Matrix4x4(1.0f), testing::PixelProjection(W, H));
      // Upright rows of 1 .. 17 pixels ending 0 .. 9 pixels before the edge, one band per length; then
      // turned quads across the edge.
      for (int length = 1; length <= 17; ++length)
        for (int gap = 0; gap <= 9; ++gap) {
          const float w = static_cast<float>(length), x = static_cast<float>(W - gap) - w / 2;
          const float y =
              1.5f + static_cast<float>((length - 1) % 8) * 5.0f + static_cast<float>(gap % 2) * 2.0f;
          cb.DrawMesh(testing::SwatchQuad(w, 1.0f), glm::translate(Matrix4x4(1.0f), Vector3(x, y, 0)),
                      material);
        }
      for (int k = 0; k < 12; ++k) {
        Matrix4x4 m = glm::translate(Matrix4x4(1.0f), Vector3(W - 12.0f + k * 1.7f, 10.0f + k * 3.1f, 0));
        cb.DrawMesh(testing::SwatchQuad(9.0f + k, 6.0f + k),
                    glm::rotate(m, 0.3f + k * 0.5f, Vector3(0, 0, 1)), material);
      }
      Graphics::ExecuteCommandBuffer(cb);
      return target;
    };
    auto wide = draw(true), narrow = draw(false);
    int differing = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) differing += !(wide->GetPixel(x, y) == narrow->GetPixel(x, y));
    EXPECT_EQ(differing, 0) << (filter == FilterMode::Bilinear ? "bilinear" : "point");
  }
}

std::string BlendName(const ::testing::TestParamInfo<EBlendMode>& info) {
  static const char* const NAMES[] = {"Alpha", "Premultiplied", "Additive", "Multiply", "Erase", "Replace"};
  return NAMES[static_cast<int>(info.param)];
}

const auto EVERY_BLEND_MODE =
    ::testing::Values(EBlendMode::Alpha, EBlendMode::Premultiplied, EBlendMode::Additive,
                      EBlendMode::Multiply, EBlendMode::Erase, EBlendMode::Replace);
INSTANTIATE_TEST_SUITE_P(EveryBlendMode, WideRows, EVERY_BLEND_MODE, BlendName);
INSTANTIATE_TEST_SUITE_P(EveryBlendMode, OneColourTextures, EVERY_BLEND_MODE, BlendName);

}  // namespace
}  // namespace tulvi::engine
