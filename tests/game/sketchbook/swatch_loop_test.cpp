// The brush shaders' own swatch loop against the general pixel loops it stands in for: the same
// swatches (turned, scaled, partly off the canvas, across region borders) through both.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "brush_fixture.h"
#include "engine/io/resources.h"
#include "engine/render/graphics.h"
#include "game/sketchbook/brush/render/brush_shaders.h"
#include "game/sketchbook/brush/render/mesh_util.h"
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

}  // namespace
}  // namespace tulvi::game::sketchbook
