#include "content/tool/stages/stage_builder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "content/tool/art/art_io.h"
#include "content/tool/art/prop_library.h"
#include "content/tool/core/files.h"
#include "content/tool/core/parallel.h"
#include "content/tool/core/png_io.h"
#include "content/tool/core/rng.h"
#include "content/tool/stages/stage_composer.h"
#include "content/tool/stages/stage_preview.h"

namespace tulvi::content {

namespace fs = std::filesystem;

namespace {

constexpr int W = STAGE_PICTURE_WIDTH, H = STAGE_PICTURE_HEIGHT;
const char* FOLDER = "wrongpicture";

Json TemplateJson(const StageTemplate& t) {
  Json layers = Json::array();
  for (const auto& l : t.layers) {
    Json j;
    j["name"] = l.name;
    j["sprite"] = l.sprite;
    // World units from the picture's centre, y up (sprites have centred pivots).
    j["position"] = Json::array({(l.cx - W / 2.0) / 100.0, (H / 2.0 - l.cy) / 100.0});
    layers.push_back(j);
  }
  Json j;
  j["width"] = W;
  j["height"] = H;
  j["pixelsPerUnit"] = 100;
  j["layers"] = layers;
  return j;
}

// The differences a stage of `count` plays, drawn as the game draws them.
std::set<int> Active(int count, Rng rng) {
  std::vector<int> numbers = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  rng.Shuffle(numbers);
  return {numbers.begin(), numbers.begin() + count};
}

// Pairs two to a row at half size, on the contact sheet's paper.
Image PairSheet(const std::vector<Image>& pairs) {
  const int pw = (2 * W + 16) / 2, ph = H / 2, gap = 16;
  const int rows = static_cast<int>((pairs.size() + 1) / 2);
  Image sheet(2 * pw + 3 * gap, rows * (ph + gap) + gap, {250, 244, 232, 255});
  for (size_t i = 0; i < pairs.size(); ++i) {
    sheet.Draw(pairs[i].Resized(pw, ph), gap + static_cast<int>(i % 2) * (pw + gap),
               gap + static_cast<int>(i / 2) * (ph + gap));
  }
  return sheet;
}

std::vector<int> SuccessCounts() {
  // Twenty stages: four each of 3, 4, 5, 6 and 7 differences.
  std::vector<int> counts;
  for (int i = 0; i < STAGES_PER_CATEGORY; ++i) counts.push_back(3 + i * 5 / STAGES_PER_CATEGORY);
  return counts;
}

Json StageInfo(const std::vector<int>& counts) {
  Json stages = Json::array();
  for (size_t i = 0; i < counts.size(); ++i)
    stages.push_back({{"stageStep", static_cast<int>(i)}, {"successCount", counts[i]}});
  return stages;
}

}  // namespace

bool BuildStages(const BuildContext& ctx) {
  PropLibrary props;
  if (!props.Load(ctx)) return false;
  const fs::path single = BundleFile(ctx, FOLDER, "SingleStage", ".json");
  const fs::path vs = BundleFile(ctx, FOLDER, "VsStage", ".json");
  // The two stage data assets are written last: when they are newer than every source, all is built.
  if (IsUpToDate({single, vs}, props.Inputs())) return true;

  StageComposer composer(props);
  std::vector<StageTemplate> templates;
  Json singleData = Json::array();
  const auto counts = SuccessCounts();
  for (int c = 0; c < 6; ++c) {
    Json files = Json::array();
    for (int s = 0; s < STAGES_PER_CATEGORY; ++s) {
      char asset[64];
      std::snprintf(asset, sizeof asset, "WrongPic_%s_%02d", CATEGORY_NAMES[c], s);
      auto t = composer.Compose(asset, props.Category(c), props.Meadow(), props.BackdropsFor(c), SINGLE_SCENERY,
                                Rng::For(ctx.seed, asset));
      if (!t)
        return Fail(ctx.sourceDir / "art" / "props" / CATEGORY_FOLDERS[c],
                    std::string("cannot compose ") + asset);
      templates.push_back(*t);
      files.push_back(asset);
    }
    Json entry;
    entry["sprMedal"] = std::string("Medal_") + CATEGORY_NAMES[c];
    entry["gameIndex"] = c;
    entry["stage"] = StageInfo(counts);
    entry["stagePsbFiles"] = files;
    singleData.push_back(entry);
  }
  std::vector<PropRef> everything;
  for (int c = 0; c < 6; ++c)
    everything.insert(everything.end(), props.Category(c).begin(), props.Category(c).end());
  Json vsFiles = Json::array();
  for (int s = 0; s < VS_TEMPLATES; ++s) {
    char asset[64];
    std::snprintf(asset, sizeof asset, "WrongPic_Vs_%02d", s);
    auto t = composer.Compose(asset, everything, props.Meadow(), props.BackdropNames(), VS_SCENERY,
                              Rng::For(ctx.seed, asset));
    if (!t) return Fail(ctx.sourceDir / "art" / "props", std::string("cannot compose ") + asset);
    templates.push_back(*t);
    vsFiles.push_back(asset);
  }

  // Every sprite and template is written again below; dropping the folders first keeps sprites that
  // no template uses any more out of the bundle.
  std::error_code ec;
  for (const char* sub : {"sprites", "templates"}) fs::remove_all(ctx.bundleStageDir / FOLDER / sub, ec);
  std::set<std::string> usedNames;
  for (const auto& t : templates) {
    for (const auto& l : t.layers) usedNames.insert(l.sprite);
  }
  std::vector<const StageSprite*> sprites;
  for (const auto& name : usedNames) sprites.push_back(&composer.Sprites().at(name));
  bool ok = ParallelFor(sprites.size(), [&](size_t i) {
    return WritePng(BundleFile(ctx, std::string(FOLDER) + "/sprites", sprites[i]->name, ".png"),
                    sprites[i]->image);
  });
  ok = ParallelFor(templates.size(),
                   [&](size_t i) {
                     return WriteJson(
                         BundleFile(ctx, std::string(FOLDER) + "/templates", templates[i].asset, ".json"),
                         TemplateJson(templates[i]));
                   }) &&
       ok;
  // Previews as the stages play them: stages 1, 10 and 20 of the first and the fifth category and four
  // versus stages on the stage sheet; the first and a late stage of every category and the first versus
  // stage on the contact sheet.
  const size_t firstVs = 6 * STAGES_PER_CATEGORY;
  auto count = [&](size_t i) { return i < firstVs ? counts[i % STAGES_PER_CATEGORY] : 9; };
  std::vector<size_t> sheet = {0, 9, 19, 4 * STAGES_PER_CATEGORY, 4 * STAGES_PER_CATEGORY + 9,
                               4 * STAGES_PER_CATEGORY + 19, firstVs, firstVs + 5, firstVs + 10, firstVs + 15};
  std::vector<size_t> contact;
  for (size_t c = 0; c < 6; ++c) contact.push_back(c * STAGES_PER_CATEGORY + (c % 2 ? 11 : 0));
  contact.push_back(firstVs);
  std::vector<size_t> previews = sheet;
  previews.insert(previews.end(), contact.begin(), contact.end());
  std::vector<Image> pictures(previews.size());
  ok = ParallelFor(previews.size(),
                   [&](size_t i) {
                     const StageTemplate& t = templates[previews[i]];
                     const int k = count(previews[i]);
                     pictures[i] = StagePairPreview(t, composer.Sprites(), Active(k, Rng::For(ctx.seed, t.asset)));
                     return i < sheet.size() || WritePng(ctx.workDir / "contact" / "stages" / (t.asset + ".png"),
                                                        pictures[i].Resized(W, H / 2));
                   }) &&
       ok;
  pictures.resize(sheet.size());
  ok = WritePng(ctx.workDir / "stage-sheet.png", PairSheet(pictures)) && ok;
  if (!ok) return false;
  Json vsEntry;
  vsEntry["sprMedal"] = "Medal_Habit";
  vsEntry["gameIndex"] = 0;
  vsEntry["stage"] = Json::array();
  vsEntry["stagePsbFiles"] = vsFiles;
  return WriteJson(single, Json{{"gameData", singleData}}) &&
         WriteJson(vs, Json{{"gameData", Json::array({vsEntry})}});
}

}  // namespace tulvi::content
