// Golden contact image: the brushes of the content, each drawing the same scripted stroke on page
// Habit_0 (white paper, the outline laid over the paint as the scene shows it), in one picture of eight
// tiles at half size:
//   crayon | brush | twinkle | fill (a tap in the sky)
//   pattern roller | stamp (its preview, mid-drag) | eraser (through a filled sky) | crayon in recover mode
// TULVI_UPDATE_GOLDENS=1 writes the picture anew instead of comparing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "brush_fixture.h"
#include "engine/core/random.h"
#include "engine/io/files.h"
#include "engine/io/image_codec.h"
#include "engine/io/resources.h"
#include "game/sketchbook/brush/render/render_filters.h"

namespace tulvi::game::sketchbook {
namespace {

using engine::Color32;
using engine::Vector2;

constexpr int W = 996, H = 544, TILE_W = W / 2, TILE_H = H / 2;

const std::filesystem::path GOLDEN =
    std::filesystem::path(TULVI_SOURCE_DIR) / "tests/game/sketchbook/golden/brush_contact.png";

class BrushContactGolden : public testing::BrushFixture {
 protected:
  // The scripted stroke: a wave through the sky from left to right, over the duck's head and the soap's
  // bubbles, in canvas pixels (row 0 at the bottom). Calls onMiddle halfway, while the finger is down.
  void ScriptedStroke(const std::function<void()>& onMiddle = {}) {
    constexpr int MOVES = 40;
    auto at = [](int i) {
      const float t = static_cast<float>(i) / MOVES;
      return World(90 + 820 * t, 300 + 70 * std::sin(t * 6.2831853f * 1.5f));
    };
    input->BeginLine(tool, 1, at(0), camera, true);
    h.RunFrames(1);
    for (int i = 1; i <= MOVES; ++i) {
      input->ContinueLine(1, at(i), camera, true);
      if (i == MOVES / 2 && onMiddle) onMiddle();
      h.RunFrames(1);
    }
    input->EndLine(1, at(MOVES));
    h.RunFrames(1);
  }

  // The picture as the scene shows it: the paint, the outline over it; halved.
  void Place(const engine::Texture& paint, int tile, engine::Texture2D& sheet) {
    const int ox = (tile % 4) * TILE_W, oy = (1 - tile / 4) * TILE_H;
    for (int y = 0; y < TILE_H; ++y) {
      for (int x = 0; x < TILE_W; ++x) {
        float sum[3] = {0, 0, 0};
        for (int k = 0; k < 4; ++k) {
          const int px = 2 * x + k % 2, py = 2 * y + k / 2;
          const Color32 p = paint.GetPixel(px, py), o = page.outline->GetPixel(px, py);
          const float a = o.a / 255.0f;
          sum[0] += p.r * (1 - a) + o.r * a;
          sum[1] += p.g * (1 - a) + o.g * a;
          sum[2] += p.b * (1 - a) + o.b * a;
        }
        sheet.SetPixel(ox + x, oy + y,
                       {static_cast<uint8_t>(std::lround(sum[0] / 4)), static_cast<uint8_t>(std::lround(sum[1] / 4)),
                        static_cast<uint8_t>(std::lround(sum[2] / 4)), 255});
      }
    }
  }

  const engine::Texture& Paint() { return *canvas->GetBackLayer().RenderTexture(); }
  void FreshPage(const char* brush) {
    canvas->ClearCanvas();
    UseBrush(brush);
  }
};

TEST_F(BrushContactGolden, EightBrushesOnARealPage) {
  UsePage("Habit_0");
  engine::Random::InitState(2027);
  engine::Texture2D sheet(4 * TILE_W, 2 * TILE_H);
  const Vector2 sky = World(500, 393);

  const struct {
    const char* brush;
    engine::Color colour;
  } strokes[] = {{"CrayonTool", {0.93f, 0.27f, 0.3f, 1}},
                 {"BrushTool", {0.25f, 0.55f, 0.95f, 1}},
                 {"PatternTwinkle", {1.0f, 0.75f, 0.1f, 1}}};
  for (int i = 0; i < 3; ++i) {
    FreshPage(strokes[i].brush);
    tool->color.SetColor(strokes[i].colour);
    ScriptedStroke();
    Place(Paint(), i, sheet);
  }

  FreshPage("FillTool");
  tool->color.SetColor({0.55f, 0.83f, 0.35f, 1});
  Tap(sky);
  Place(Paint(), 3, sheet);

  FreshPage("PatternTexture");
  tool->texture = engine::Resources::Load<engine::Texture2D>("Sketch/Pattern/hearts");
  ASSERT_TRUE(tool->texture);
  ScriptedStroke();
  Place(Paint(), 4, sheet);

  FreshPage("StampTool");
  tool->texture = engine::Resources::Load<engine::Texture2D>("Sketch/Sticker/sticker_0");
  ASSERT_TRUE(tool->texture);
  ScriptedStroke([&] {
    ASSERT_TRUE(canvas->GetPreviewLayer().IsShowing());
    Place(*canvas->GetPreviewLayer().Texture(), 5, sheet);
  });

  FreshPage("FillTool");
  tool->color.SetColor({0.6f, 0.45f, 0.9f, 1});
  Tap(sky);
  UseBrush("EraserTool");
  ScriptedStroke();
  Place(Paint(), 6, sheet);

  FreshPage("CrayonTool");
  dynamic_cast<RenderSwatch&>(*tool->brush->filters.back()).IsRecoverMaterial = true;
  tool->color.SetColor(engine::Color::Clear());
  ScriptedStroke();
  dynamic_cast<RenderSwatch&>(*tool->brush->filters.back()).IsRecoverMaterial = false;
  Place(Paint(), 7, sheet);

  if (std::getenv("TULVI_UPDATE_GOLDENS")) {
    std::filesystem::create_directories(GOLDEN.parent_path());
    ASSERT_TRUE(engine::Files::WriteBytes(GOLDEN, engine::ImageCodec::EncodePng(sheet, engine::EPngFormat::RGB)));
    GTEST_SKIP() << "wrote " << GOLDEN;
  }
  auto golden = engine::ImageCodec::LoadFileOrNull(GOLDEN);
  ASSERT_TRUE(golden) << GOLDEN;
  ASSERT_EQ(golden->width(), sheet.width());
  ASSERT_EQ(golden->height(), sheet.height());
  // Float rounding may move a channel by a step here and there; a brush drawn differently moves many.
  int off = 0;
  for (size_t i = 0; i < sheet.pixels().size(); ++i) {
    const Color32 a = sheet.pixels()[i], b = golden->pixels()[i];
    off += std::abs(a.r - b.r) > 6 || std::abs(a.g - b.g) > 6 || std::abs(a.b - b.b) > 6;
  }
  if (off > 200) {
    const auto actual = std::filesystem::path(::testing::TempDir()) / "brush_contact_actual.png";
    engine::Files::WriteBytes(actual, engine::ImageCodec::EncodePng(sheet, engine::EPngFormat::RGB));
    ADD_FAILURE() << off << " pixels differ from " << GOLDEN << "; this run's picture: " << actual;
  }
}

}  // namespace
}  // namespace tulvi::game::sketchbook
