// Spot-the-difference templates: nine findable differences each, none overlapping, stage counts 3 to 7.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/tool/core/png_io.h"
#include "tests/content/test_support.h"

namespace tulvi::content {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The templates are read from the build folder's output, so the content build has to run before
// these tests.
fs::path Stage() {
  return testing::BuildDir() / "content" / "bundle" / "wrongpicture";
}

// A file that can't be opened is recorded as a failure without ending the test: the caller gets a
// null value instead. CheckTemplate turns that into a stop with its check for "layers".
json Load(const fs::path& p) {
  std::ifstream in(p);
  EXPECT_TRUE(in) << p << " missing (content not built)";
  return in ? json::parse(in) : json();
}

struct Box {
  double x0, y0, x1, y1;
};

// Failed ASSERTs in here leave only this function, so the calling loop still goes on to the next
// template.
void CheckTemplate(const std::string& name) {
  SCOPED_TRACE(name);
  const json t = Load(Stage() / "templates" / (name + ".json"));
  ASSERT_TRUE(t.contains("layers"));
  const double w = t["width"], h = t["height"];
  // One slot for each difference number; a slot still empty after the layer loop means that
  // difference has no layer.
  std::vector<std::optional<Box>> diffs(9);
  for (const auto& layer : t["layers"]) {
    const std::string lname = layer["name"];
    auto sprite = ReadPng(Stage() / "sprites" / (layer["sprite"].get<std::string>() + ".png"));
    ASSERT_TRUE(sprite) << layer["sprite"];
    // Positions are in hundreds of pixels from the picture's centre with y pointing up, while
    // boxes are in pixels from the top left with y down. In a 1280 x 720 template, position (-2,
    // 1) becomes cx = -200 + 640 = 440 and cy = 360 - 100 = 260.
    const double cx = layer["position"][0].get<double>() * 100 + w / 2,
                 cy = h / 2 - layer["position"][1].get<double>() * 100;
    const Box b{cx - sprite->Width() / 2.0, cy - sprite->Height() / 2.0, cx + sprite->Width() / 2.0,
                cy + sprite->Height() / 2.0};
    int n = -1;
    // Searching backwards from index 0 can match only at the start of the name. "target_3" gives
    // 3, and anything else stays at -1 and counts as scenery.
    if (lname.rfind("target_", 0) == 0 || lname.rfind("wrong_", 0) == 0)
      n = std::stoi(lname.substr(lname.find('_') + 1));
    if (n < 0) {
      // Scenery is matched by the game only through digit-free names that are neither kind.
      EXPECT_EQ(lname.find_first_of("0123456789"), std::string::npos) << lname;
      EXPECT_EQ(lname.find("wrong"), std::string::npos);
      EXPECT_EQ(lname.find("target"), std::string::npos);
      continue;
    }
    // This has to stop the function, because n indexes the nine slots below.
    ASSERT_LE(n, 8);
    EXPECT_GE(std::min(sprite->Width(), sprite->Height()), 48) << lname << " too small to find";
    EXPECT_GE(b.x0, 0);
    EXPECT_GE(b.y0, 0);
    EXPECT_LE(b.x1, w);
    EXPECT_LE(b.y1, h);
    auto& d = diffs[n];
    // Layers with the same number form one difference, so its box grows to hold them all: x ranges
    // 10 to 60 and 40 to 100 become 10 to 100.
    d = d ? Box{std::min(d->x0, b.x0), std::min(d->y0, b.y0), std::max(d->x1, b.x1), std::max(d->y1, b.y1)}
          : b;
  }
  for (int a = 0; a < 9; ++a) {
    ASSERT_TRUE(diffs[a]) << "difference " << a << " missing";
    for (int b = a + 1; b < 9; ++b) {
      // A gap on either axis is enough, and touching edges count as apart: a box ending at x = 200
      // and one starting at 200 pass.
      const bool apart = diffs[a]->x1 <= diffs[b]->x0 || diffs[b]->x1 <= diffs[a]->x0 ||
                         diffs[a]->y1 <= diffs[b]->y0 || diffs[b]->y1 <= diffs[a]->y0;
      EXPECT_TRUE(apart) << "differences " << a << " and " << b << " overlap";
    }
  }
}

TEST(StageTemplates, SingleStageHasTwentyGrowingStagesPerCategory) {
  const json single = Load(Stage() / "SingleStage.json");
  ASSERT_EQ(single["gameData"].size(), 6u);
  for (int c = 0; c < 6; ++c) {
    const auto& entry = single["gameData"][c];
    EXPECT_EQ(entry["gameIndex"], c);
    ASSERT_EQ(entry["stagePsbFiles"].size(), 20u);
    ASSERT_EQ(entry["stage"].size(), 20u);
    // Counts may repeat but never fall: 3, 3, 4 passes and 4, 3 fails. With the last stage fixed
    // at 7, this also keeps the stages between within 3 to 7.
    int previous = 3;
    for (int s = 0; s < 20; ++s) {
      const int count = entry["stage"][s]["successCount"];
      EXPECT_EQ(entry["stage"][s]["stageStep"], s);
      EXPECT_GE(count, previous);
      previous = count;
    }
    EXPECT_EQ(entry["stage"][0]["successCount"], 3);
    EXPECT_EQ(entry["stage"][19]["successCount"], 7);
    for (const auto& name : entry["stagePsbFiles"]) CheckTemplate(name);
  }
}

TEST(StageTemplates, VersusHasTwentyFindableTemplates) {
  const json vs = Load(Stage() / "VsStage.json");
  ASSERT_GE(vs["gameData"].size(), 1u);
  ASSERT_GE(vs["gameData"][0]["stagePsbFiles"].size(), 20u);
  for (const auto& name : vs["gameData"][0]["stagePsbFiles"]) CheckTemplate(name);
}

}  // namespace
}  // namespace tulvi::content
