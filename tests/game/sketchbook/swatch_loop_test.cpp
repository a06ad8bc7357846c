// The brush shaders' own swatch loop against the general pixel loops it stands in for: the same
// swatches (turned, scaled, partly off the canvas, across region borders) through both.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "brush_fixture.h"
#include "engine/core/random.h"
#include "engine/io/resources.h"
#include "engine/render/graphics.h"
#include "game/sketchbook/brush/render/brush_shaders.h"
#include "game/sketchbook/brush/render/mesh_util.h"
#include "game/sketchbook/brush/render/region_tiles.h"
#include "game/sketchbook/brush/render/swatch_raster.h"

namespace tulvi::game::sketchbook {
namespace {

using engine::Color32;

struct Swatch {
  float x, y, size, degrees;
  engine::Color colour;
};

class SwatchLoopTest : public testing::BrushFixture {
 protected:
  void SetUp() override {
    UsePage("Habit_0");
    tip = engine::Resources::Load<engine::Texture2D>("Sketch/Tip/crayon");
    ASSERT_TRUE(tip);
  }
  void TearDown() override { swatch_raster::Enabled() = true; }

  // The back layer after drawing swatches with a material of shader, through the swatch loop or not.
  std::vector<Color32> Draw(const char* shader, bool ownLoop, engine::Color background) {
    swatch_raster::Enabled() = ownLoop;
    canvas->defaultBgColor = background;
    canvas->GetBackLayer().Clear();
    auto material = std::make_shared<engine::Material>(shader);
    material->SetTexture("_MainTex", tip);
    material->SetTexture("_RegionTex", page.region);
    material->SetTexture("_RecoverTex", page.origin);
    engine::CommandBuffer& list = canvas->GetBackLayer().CreateCommandBuffer();
    const engine::Vector2 origin = canvas->WorldToUV(World(500, 393));  // the sky
    const Swatch swatches[] = {{500, 393, 48, 0, {0.9f, 0.2f, 0.3f, 1}},   {260, 300, 96, 30, {0.2f, 0.6f, 0.9f, 1}},
                               {330, 250, 64, 90, {0.3f, 0.8f, 0.2f, 0.6f}}, {10, 520, 80, 45, {1, 1, 0, 1}},
                               {700, 340, 13, 170, {0.5f, 0.1f, 0.9f, 1}},   {620, 280, 150, -20, {0.1f, 0.1f, 0.1f, 1}}};
    for (const Swatch& s : swatches) {
      auto mesh = MeshUtil::CreatePlaneMesh(s.size, s.size);
      const engine::Vector2 at = World(s.x, s.y);
      MeshUtil::ChangeMeshColor(*mesh, s.colour);
      MeshUtil::UpdateMeshUV2(*mesh, s.size, s.size, at, glm::radians(s.degrees), CanvasSurface::WIDTH,
                              CanvasSurface::HEIGHT, {0, 0});
      MeshUtil::UpdateMeshUV3(*mesh, origin);
      const auto m = glm::rotate(glm::translate(engine::Matrix4x4(1.0f), {at.x, at.y, 50}), glm::radians(s.degrees),
                                 engine::Vector3(0, 0, 1));
      list.DrawMesh(mesh, m, material);
    }
    engine::Graphics::ExecuteCommandBuffer(list);
    return canvas->GetBackLayer().RenderTexture()->GetPixels32();
  }

  engine::Texture2DPtr tip;
};

TEST_F(SwatchLoopTest, DrawsWhatTheGeneralLoopsDraw) {
  struct Case {
    const char* shader;
    engine::Color background;
  } cases[] = {{BrushShaders::REGION_TINT, engine::Color::White()},
               {BrushShaders::REGION_RECOVER, engine::Color::White()},
               {BrushShaders::ERASE, {0.2f, 0.4f, 0.6f, 1}}};
  for (const auto& c : cases) {
    const auto reference = Draw(c.shader, false, c.background);
    const auto own = Draw(c.shader, true, c.background);
    int changed = 0, apart = 0, worst = 0;
    for (size_t i = 0; i < own.size(); ++i) {
      const Color32 a = own[i], b = reference[i];
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      changed += !(b == Color32::From(c.background));
      apart += d > 2;
      worst = std::max(worst, d);
    }
    EXPECT_GT(changed, 5000) << c.shader;
    // Pixels right on a swatch's edge may be taken by one loop and not the other.
    EXPECT_LT(apart, changed / 100) << c.shader << " (worst " << worst << ")";
  }
}

// The swatch loop computes in fixed point, the general loops in floats: over many dabs that never overlap
// (of every size, turn, colour and alpha, on a background of every colour and alpha, across region
// borders, over the canvas edges) the two differ by at most one step per channel. The tips are clear at
// their borders, so the loops' different edge rules paint nothing different; a point-filtered tip is left
// to the general loops.
TEST_F(SwatchLoopTest, EveryPixelWithinAStepOfTheGeneralLoops) {
  engine::Random::InitState(16);
  std::vector<engine::TexturePtr> tips;
  for (const char* name : {"Sketch/Tip/round", "Sketch/Tip/crayon", "Sketch/Tip/star"})
    tips.push_back(engine::Resources::Load<engine::Texture2D>(name));
  auto point = std::make_shared<engine::Texture2D>(tips[0]->width(), tips[0]->height());
  point->pixels() = tips[0]->pixels();
  point->filterMode = engine::FilterMode::Point;
  tips.push_back(point);
  auto background = std::make_shared<engine::Texture2D>(static_cast<int>(CanvasSurface::WIDTH),
                                                         static_cast<int>(CanvasSurface::HEIGHT));
  for (Color32& c : background->pixels()) {
    const uint32_t bits = engine::Random::NextUInt();
    c = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
         static_cast<uint8_t>(bits >> 24)};
  }
  engine::RenderTexture& layer = *canvas->GetBackLayer().RenderTexture();
  int painted = 0, worst = 0, apart = 0, rounded = 0;
  for (const char* shader : {BrushShaders::REGION_TINT, BrushShaders::REGION_RECOVER, BrushShaders::ERASE}) {
    for (const auto& tip : tips) {
      auto material = std::make_shared<engine::Material>(shader);
      material->SetTexture("_MainTex", tip);
      material->SetTexture("_RegionTex", page.region);
      material->SetTexture("_RecoverTex", page.origin);
      // Cells of 124.5 units, the outer ones over the canvas's edges; a dab turned any way stays in its cell.
      struct Dab {
        engine::Vector2 at;
        float size, degrees;
        engine::Color colour;
      };
      std::vector<Dab> dabs;
      for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 9; ++col) {
          const float size = engine::Random::Range(2.0f, 86.0f), room = (124.5f - size * 1.415f) / 2;
          const float alpha = engine::Random::Value() < 0.5f ? 1.0f : engine::Random::Range(0.05f, 1.0f);
          dabs.push_back({World(-50 + (col + 0.5f) * 124.5f + engine::Random::Range(-room, room),
                                -50 + (row + 0.5f) * 124.5f + engine::Random::Range(-room, room)),
                          size, engine::Random::Range(0.0f, 360.0f),
                          {engine::Random::Value(), engine::Random::Value(), engine::Random::Value(), alpha}});
        }
      }
      std::vector<Color32> result[2];
      for (bool own : {false, true}) {
        swatch_raster::Enabled() = own;
        canvas->GetBackLayer().BlitFrom(*background);
        engine::CommandBuffer& list = canvas->GetBackLayer().CreateCommandBuffer();
        for (const Dab& d : dabs) {
          auto mesh = MeshUtil::CreatePlaneMesh(d.size, d.size);
          MeshUtil::ChangeMeshColor(*mesh, d.colour);
          MeshUtil::UpdateMeshUV2(*mesh, d.size, d.size, d.at, glm::radians(d.degrees), CanvasSurface::WIDTH,
                                  CanvasSurface::HEIGHT, {0, 0});
          MeshUtil::UpdateMeshUV3(*mesh, canvas->WorldToUV(d.at));  // each dab its own stroke
          const auto m = glm::rotate(glm::translate(engine::Matrix4x4(1.0f), {d.at.x, d.at.y, 50}),
                                     glm::radians(d.degrees), engine::Vector3(0, 0, 1));
          list.DrawMesh(mesh, m, material);
        }
        engine::Graphics::ExecuteCommandBuffer(list);
        result[own] = layer.GetPixels32();
      }
      for (size_t i = 0; i < result[0].size(); ++i) {
        const Color32 a = result[0][i], b = result[1][i], was = background->pixels()[i];
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        painted += !(a == was);
        worst = std::max(worst, d);
        apart += d > 1;
        rounded += d == 1;
      }
    }
  }
  EXPECT_GT(painted, 300000);
  EXPECT_GT(rounded, 0);  // the swatch loop drew them
  EXPECT_EQ(apart, 0) << "worst " << worst;
}

// A dab skips the per-pixel region test only where the tiles it touches hold its area alone: partial tiles
// at the texture's edges included, and again after the region's texels change.
TEST(RegionTilesTest, ABoxIsOneAreaOnlyWhereItsTilesHoldNothingElse) {
  auto region = std::make_shared<engine::Texture2D>(40, 20);  // tiles of 16: the last column and row partial
  const Color32 sky{10, 20, 30, 255}, sea{10, 20, 31, 255};
  for (Color32& c : region->pixels()) c = sky;
  region->pixels()[19 * 40 + 39] = sea;  // the last texel, in the partial corner tile
  const uint32_t bits = engine::simd::Bits(sky);
  RegionTiles* tiles = RegionTiles::For(region);
  ASSERT_TRUE(tiles);
  struct Case {
    int x0, y0, x1, y1;
    bool one;
  } cases[] = {{0, 0, 16, 16, true},  {0, 0, 32, 16, true},   {3, 2, 31, 15, true},   {0, 0, 40, 16, true},
               {0, 16, 32, 20, true}, {32, 16, 40, 20, false}, {20, 5, 33, 17, false}, {0, 0, 40, 20, false}};
  for (const Case& c : cases)
    EXPECT_EQ(tiles->AllAre(*region, c.x0, c.y0, c.x1, c.y1, bits), c.one) << c.x0 << "," << c.y0;
  EXPECT_FALSE(tiles->AllAre(*region, 0, 0, 16, 16, engine::simd::Bits(sea)));

  region->pixels()[19 * 40 + 39] = sky;
  region->pixels()[3 * 40 + 5] = sea;
  tiles = RegionTiles::For(region);
  EXPECT_TRUE(tiles->AllAre(*region, 32, 16, 40, 20, bits));
  EXPECT_FALSE(tiles->AllAre(*region, 5, 3, 6, 4, bits));
  EXPECT_TRUE(tiles->AllAre(*region, 16, 0, 40, 16, bits));
}

}  // namespace
}  // namespace tulvi::game::sketchbook
