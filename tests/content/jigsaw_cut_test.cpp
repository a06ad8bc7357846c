// Jigsaw cuts: the piece masks tile the picture exactly, as generated and as built.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/tool/core/png_io.h"
#include "content/tool/jigsaw/jigsaw_builder.h"
#include "content/tool/jigsaw/jigsaw_cut.h"
#include "tests/content/test_support.h"

namespace tulvi::content {
namespace {

// Counts, per picture pixel, the masks that cover it when each mask is centred on its piece's offset.
void ExpectExactTiling(int w, int h, int pieces, const std::vector<Image>& masks,
                       const std::vector<std::pair<int, int>>& centres) {
  // One counter per pixel, indexed row by row as y * w + x. The multiplication is done in size_t,
  // so the size cannot overflow int.
  std::vector<int> cover(static_cast<size_t>(w) * h, 0);
  for (int i = 0; i < pieces; ++i) {
    const Image& m = masks[i];
    // Halving rounds down, so a mask 101 wide centred on 50 starts at column 0. The builder's
    // offsets have to follow the same rounding, or neighbours shift by one pixel and show up as
    // holes and overlaps.
    const int x0 = centres[i].first - m.Width() / 2, y0 = centres[i].second - m.Height() / 2;
    for (int y = 0; y < m.Height(); ++y) {
      for (int x = 0; x < m.Width(); ++x) {
        const int px = x0 + x, py = y0 + y;
        // Alpha is tested before the bounds because a mask's transparent margin may hang over the
        // picture's edge; only opaque pixels must lie inside. The threshold 128 gives a soft edge
        // pixel a plain yes or no.
        if (m.At(x, y).a < 128) continue;
        // Guards the index below. A failure leaves only this helper, so the calling test carries
        // on after it.
        ASSERT_TRUE(px >= 0 && py >= 0 && px < w && py < h) << "piece " << i << " spills outside the picture";
        ++cover[static_cast<size_t>(py) * w + px];
      }
    }
  }
  int holes = 0, overlaps = 0;
  for (int c : cover) {
    holes += c == 0;
    overlaps += c > 1;
  }
  EXPECT_EQ(holes, 0);
  EXPECT_EQ(overlaps, 0);
}

class JigsawTiling : public ::testing::TestWithParam<int> {};

TEST_P(JigsawTiling, GeneratedMasksCoverEveryPixelOnce) {
  const int g = GetParam(), cols = JIGSAW_GRIDS[g][0], rows = JIGSAW_GRIDS[g][1];
  // The seed depends on the grid index, so a grid gets the same cut on each run.
  JigsawCut cut(JIGSAW_WIDTH, JIGSAW_HEIGHT, cols, rows, Rng(7 + g));
  std::vector<Image> masks;
  std::vector<std::pair<int, int>> centres;
  for (int i = 0; i < cut.Pieces(); ++i) {
    masks.push_back(cut.Mask(i));
    centres.push_back({cut.CentreX(i), cut.CentreY(i)});
  }
  ExpectExactTiling(JIGSAW_WIDTH, JIGSAW_HEIGHT, cut.Pieces(), masks, centres);
}

TEST_P(JigsawTiling, BuiltJigsawDataTilesWithItsOffsets) {
  const int g = GetParam(), pieces = JIGSAW_GRIDS[g][0] * JIGSAW_GRIDS[g][1];
  const auto res = testing::BuildDir() / "Resources";
  // The file is found by its piece count, so this test needs the content build to have run first.
  std::ifstream in(res / ("Data/Jigsaw/JigsawData" + std::to_string(pieces) + ".json"));
  ASSERT_TRUE(in) << "content not built";
  const auto data = nlohmann::json::parse(in);
  const int w = data["puzzleImgPixelSize"][0], h = data["puzzleImgPixelSize"][1];
  const int cols = data["piecesCount"][0], rows = data["piecesCount"][1];
  ASSERT_EQ(cols * rows, pieces);
  ASSERT_EQ(data["piecesMask"].size(), static_cast<size_t>(pieces));
  ASSERT_EQ(data["piecesBorder"].size(), static_cast<size_t>(pieces));
  std::vector<Image> masks;
  std::vector<std::pair<int, int>> centres;
  for (int i = 0; i < pieces; ++i) {
    auto m = ReadPng(res / (data["piecesMask"][i].get<std::string>() + ".png"));
    ASSERT_TRUE(m);
    masks.push_back(*m);
    // The board's offsets: x = W/C·0.5 − W·0.5 + W/C·c, y = H·0.5 − H/R·0.5 − H/R·r (world units, y up).
    const int c = i % cols, r = i / cols;
    // With w = 1000 and 4 columns, column 0 gives 1.25 - 5 = -3.75 units.
    const double ox = w / 100.0 / cols * 0.5 - w / 100.0 * 0.5 + w / 100.0 / cols * c;
    const double oy = h / 100.0 * 0.5 - h / 100.0 / rows * 0.5 - h / 100.0 / rows * r;
    // Back to pixels at 100 per unit, with the origin moved from the picture's middle to its top
    // left and y turned downwards. The -3.75 above becomes -375 + 500 = 125, the middle of a 250
    // pixel column. Rounding, not truncating, absorbs floating point error.
    centres.push_back({static_cast<int>(std::lround(ox * 100 + w / 2.0)),
                       static_cast<int>(std::lround(h / 2.0 - oy * 100))});
  }
  ExpectExactTiling(w, h, pieces, masks, centres);
}

// The values index JIGSAW_GRIDS. Test names come from the piece counts, which must differ between
// grids because gtest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Grids, JigsawTiling, ::testing::Values(0, 1, 2, 3, 4), [](const auto& info) {
  return "Pieces" + std::to_string(JIGSAW_GRIDS[info.param][0] * JIGSAW_GRIDS[info.param][1]);
});

}  // namespace
}  // namespace tulvi::content
