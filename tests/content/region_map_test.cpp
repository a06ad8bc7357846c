// Region maps: the lines carry the reserved value, every closed area one value of its own.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/tool/core/svg_raster.h"
#include "content/tool/sketch/region_map.h"

namespace tulvi::content {
namespace {

Image Outline(const char* body) {
  const std::string svg = std::string(
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 120\"><g "
                              "fill=\"none\" stroke=\"#000\" stroke-width=\"6\">") +
                          body + "</g></svg>";
  auto img = RasterizeSvg(svg, "test outline", 200, 120);
  EXPECT_TRUE(img);
  return img ? *img : Image();
}

TEST(RegionMap, LinesGetTheReservedValueAndAreasTheirOwn) {
  // A frame split by a line, with a circle in the right half: 4 areas (outside counts as the frame's).
  const Image outline = Outline(
      "<rect x=\"10\" y=\"10\" width=\"180\" height=\"100\"/><path d=\"M100 10 V110\"/><circle cx=\"150\" "
      "cy=\"60\" r=\"25\"/>");
  int count = 0;
  const Image map = ComputeRegionMap(outline, &count);
  EXPECT_EQ(count, 4);
  // Every line pixel carries the reserved value; no other pixel does.
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      if (outline.At(x, y).a >= REGION_LINE_ALPHA) {
        EXPECT_EQ(map.At(x, y), REGION_LINE) << x << "," << y;
      }
    }
  }
  // Sample points inside each area: one value per area, distinct between areas.
  const std::pair<int, int> left = {50, 60}, rightOutside = {115, 20}, insideCircle = {150, 60},
                            outside = {3, 3};
  std::set<std::tuple<int, int, int>> values;
  for (auto [x, y] : {left, rightOutside, insideCircle, outside}) {
    const Rgba v = map.At(x, y);
    EXPECT_NE(v, REGION_LINE);
    values.insert({v.r, v.g, v.b});
  }
  EXPECT_EQ(values.size(), 4u);
  // The area left of the split line is one value throughout.
  for (int y = 20; y < 100; ++y) {
    for (int x = 20; x < 90; ++x) EXPECT_EQ(map.At(x, y), map.At(left.first, left.second));
  }
}

TEST(RegionMap, NoRegionLeaksThroughALine) {
  const Image outline = Outline("<path d=\"M0 60 H200\"/><path d=\"M60 0 V120\"/>");
  const Image map = ComputeRegionMap(outline);
  // Opposite sides of each line never share a value.
  EXPECT_NE(map.At(30, 30), map.At(30, 90));
  EXPECT_NE(map.At(30, 30), map.At(130, 30));
  EXPECT_NE(map.At(130, 90), map.At(30, 90));
  // Any two touching non-line pixels share their value (an area is never split).
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 1; x < map.Width(); ++x) {
      const Rgba a = map.At(x - 1, y), b = map.At(x, y);
      if (a != REGION_LINE && b != REGION_LINE) {
        EXPECT_EQ(a, b) << x << "," << y;
      }
    }
  }
}

TEST(RegionMap, ColoursAreUniqueAndNeverTheLineValue) {
  std::set<std::tuple<int, int, int>> seen;
  for (int i = 0; i < 5000; ++i) {
    const Rgba c = RegionColour(i);
    EXPECT_NE(c, REGION_LINE);
    EXPECT_TRUE(seen.insert({c.r, c.g, c.b}).second) << "colour of region " << i << " repeats";
  }
}

}  // namespace
}  // namespace tulvi::content
