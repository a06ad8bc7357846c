// Spot-the-difference templates: nine findable differences each, big enough to see, many more props
// that stay the same, no two hit areas overlapping, no prop twice; stage counts 3 to 7.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "content/tool/core/png_io.h"
#include "tests/content/test_support.h"

namespace tulvi::content {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int MIN_SIDE = 72;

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
  int x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  Box Union(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

struct Layer {
  std::string name, sprite;
  Image image;
  Box box;
  int slot = -1;  // difference number, -1 for scenery
};

// "WP_Habit_chef_hat_100_h50" -> "Habit_chef_hat": the prop, whatever its size or look.
std::string PropOf(const std::string& sprite) {
  std::string s = sprite.substr(3);
  for (const char* look : {"_h50", "_m"}) {
    if (s.size() > std::strlen(look) && s.compare(s.size() - std::strlen(look), std::string::npos, look) == 0)
      s.resize(s.size() - std::strlen(look));
  }
  return s.substr(0, s.rfind('_'));
}

// The shorter side of the prop itself: its soft ground shadow is far below this alpha.
int PropSide(const Image& img) {
  int x, y, w, h;
  return img.OpaqueBounds(x, y, w, h, 96) ? std::min(w, h) : 0;
}

// The slot as each picture shows it, over grey: how many pixels change, and the box around them.
void ChangedPixels(const std::vector<const Layer*>& slot, int& count, Box& around) {
  Box area = slot[0]->box;
  for (const Layer* l : slot) area = area.Union(l->box);
  Image sides[2] = {Image(area.x1 - area.x0, area.y1 - area.y0, {128, 128, 128, 255}),
                    Image(area.x1 - area.x0, area.y1 - area.y0, {128, 128, 128, 255})};
  for (const Layer* l : slot)
    sides[l->name.rfind("wrong", 0) == 0].Draw(l->image, l->box.x0 - area.x0, l->box.y0 - area.y0);
  count = 0;
  around = {area.x1, area.y1, area.x0, area.y0};
  for (int y = 0; y < sides[0].Height(); ++y) {
    for (int x = 0; x < sides[0].Width(); ++x) {
      const Rgba a = sides[0].At(x, y), b = sides[1].At(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 90) continue;
      ++count;
      around = around.Union({area.x0 + x, area.y0 + y, area.x0 + x + 1, area.y0 + y + 1});
    }
  }
}

// `maxActive`: the most differences a stage may play on this picture (any template may come at any
// stage, the game shuffles them).
void CheckTemplate(const std::string& name, int maxActive) {
  SCOPED_TRACE(name);
  const json t = Load(Stage() / "templates" / (name + ".json"));
  ASSERT_TRUE(t.contains("layers"));
  const int w = t["width"], h = t["height"];
  std::vector<Layer> layers;
  for (const auto& j : t["layers"]) {
    Layer l{j["name"], j["sprite"], {}, {}, -1};
    if (l.name == "bg") continue;
    auto sprite = ReadPng(Stage() / "sprites" / (l.sprite + ".png"));
    ASSERT_TRUE(sprite) << l.sprite;
    l.image = *sprite;
    const double cx = j["position"][0].get<double>() * 100 + w / 2.0,
                 cy = h / 2.0 - j["position"][1].get<double>() * 100;
    l.box = {static_cast<int>(std::lround(cx - l.image.Width() / 2.0)),
             static_cast<int>(std::lround(cy - l.image.Height() / 2.0)), 0, 0};
    l.box.x1 = l.box.x0 + l.image.Width();
    l.box.y1 = l.box.y0 + l.image.Height();
    EXPECT_GE(l.box.x0, 0) << l.name;
    EXPECT_GE(l.box.y0, 0) << l.name;
    EXPECT_LE(l.box.x1, w) << l.name;
    EXPECT_LE(l.box.y1, h) << l.name;
    if (l.name.rfind("target_", 0) == 0 || l.name.rfind("wrong_", 0) == 0) {
      l.slot = std::stoi(l.name.substr(l.name.find('_') + 1));
      ASSERT_LE(l.slot, 8);
    } else {
      // Scenery is matched by the game only through digit-free names that are neither kind.
      EXPECT_EQ(l.name.find_first_of("0123456789"), std::string::npos) << l.name;
      EXPECT_EQ(l.name.find("wrong"), std::string::npos);
      EXPECT_EQ(l.name.find("target"), std::string::npos);
    }
    layers.push_back(std::move(l));
  }

  std::map<int, std::vector<const Layer*>> slots;
  int scenery = 0;
  for (const Layer& l : layers) {
    if (l.slot < 0)
      ++scenery;
    else
      slots[l.slot].push_back(&l);
  }
  ASSERT_EQ(slots.size(), 9u) << "every difference 0..8 once";
  const int unchanged = scenery + 9 - maxActive;
  EXPECT_GE(unchanged, 2 * maxActive) << "unchanged props per difference";

  // A prop never appears twice in one picture; only the two looks of one difference may share it.
  std::map<std::string, std::set<int>> uses;
  for (const Layer& l : layers) {
    auto& u = uses[PropOf(l.sprite)];
    EXPECT_TRUE(l.slot >= 0 ? u.empty() || (u.size() == 1 && *u.begin() == l.slot) : u.empty())
        << PropOf(l.sprite) << " twice";
    u.insert(l.slot);
  }

  std::vector<std::pair<Box, std::string>> areas;  // one per difference, one per scenery prop
  for (const auto& [n, slot] : slots) {
    Box area = slot[0]->box;
    for (const Layer* l : slot) {
      area = area.Union(l->box);
      EXPECT_GE(PropSide(l->image), MIN_SIDE) << l->name << " too small to find";
    }
    int changed = 0;
    Box around{};
    ChangedPixels(slot, changed, around);
    EXPECT_GE(around.x1 - around.x0, MIN_SIDE) << "difference " << n << " changes too narrow a patch";
    EXPECT_GE(around.y1 - around.y0, MIN_SIDE) << "difference " << n << " changes too low a patch";
    EXPECT_GE(changed, MIN_SIDE * MIN_SIDE / 4) << "difference " << n << " changes too few pixels";
    areas.push_back({area, "difference " + std::to_string(n)});
  }
  for (const Layer& l : layers) {
    if (l.slot < 0) areas.push_back({l.box, l.name});
  }
  for (size_t a = 0; a < areas.size(); ++a) {
    for (size_t b = a + 1; b < areas.size(); ++b)
      EXPECT_FALSE(areas[a].first.Overlaps(areas[b].first)) << areas[a].second << " overlaps " << areas[b].second;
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
    int previous = 3, most = 0;
    for (int s = 0; s < 20; ++s) {
      const int count = entry["stage"][s]["successCount"];
      EXPECT_EQ(entry["stage"][s]["stageStep"], s);
      EXPECT_GE(count, previous);
      previous = count;
      most = std::max(most, count);
    }
    EXPECT_EQ(entry["stage"][0]["successCount"], 3);
    EXPECT_EQ(entry["stage"][19]["successCount"], 7);
    for (const auto& name : entry["stagePsbFiles"]) CheckTemplate(name, most);
  }
}

TEST(StageTemplates, VersusHasTwentyFindableTemplates) {
  const json vs = Load(Stage() / "VsStage.json");
  ASSERT_GE(vs["gameData"].size(), 1u);
  ASSERT_GE(vs["gameData"][0]["stagePsbFiles"].size(), 20u);
  for (const auto& name : vs["gameData"][0]["stagePsbFiles"]) CheckTemplate(name, 9);
}

}  // namespace
}  // namespace tulvi::content
