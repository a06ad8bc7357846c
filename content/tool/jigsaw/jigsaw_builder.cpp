/*
 * Produces the jigsaw cuts, pictures, backgrounds and picture lists. One pass over 59 numbered
 * jobs runs on several threads, all reading the same loaded prop library and each writing its own
 * files. Random choices come from generators seeded per picture and per grid, so neither thread
 * timing nor the other jobs affect the result. The picture lists are written after the pass, and
 * only if every job succeeded, so they do not name pictures that failed.
 */
#include "content/tool/jigsaw/jigsaw_builder.h"

#include <cmath>

#include "content/tool/art/art_io.h"
#include "content/tool/art/prop_library.h"
#include "content/tool/core/files.h"
#include "content/tool/core/parallel.h"
#include "content/tool/core/png_io.h"
#include "content/tool/core/rng.h"
#include "content/tool/jigsaw/jigsaw_cut.h"

namespace tulvi::content {

namespace fs = std::filesystem;

namespace {

const char* FOLDER = "jigsaw";

std::string CutDir(int pieces) {
  return "Jigsaw/Cut" + std::to_string(pieces);
}
std::string PictureName(int c, int k) {
  return "Jigsaw_" + std::string(CATEGORY_NAMES[c]) + "_" + std::to_string(k);
}
std::string ListName(int c, bool game) {
  return std::to_string(c) + "." + CATEGORY_NAMES[c] + "_Jigsaw" + (game ? "_Game" : "");
}

// A picture: a category backdrop with a big hero prop and a few friends standing on the ground, and
// whatever flies up in the sky.
std::optional<Image> Compose(const PropLibrary& props, int c, int k, uint64_t seed) {
  // Each picture has its own number, 203 for category 2 picture 3, which stays unique while k is
  // below 100.
  Rng rng = Rng::For(seed, "jigsaw", static_cast<uint64_t>(c * 100 + k));
  const auto& backdrops = props.BackdropsFor(c);
  const auto& pool = props.Category(c);
  std::vector<size_t> order(pool.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  rng.Shuffle(order);
  // One sun in a picture: the backdrop's stays away when the sun is among the props.
  bool sunProp = false;
  // Uses the same index as the drawing loop below, so it tests exactly the props that will be
  // drawn; change both together. The modulo repeats props when the category has fewer than five.
  for (int i = 0; i < 5; ++i) sunProp = sunProp || pool[order[(i + k) % order.size()]].name == "sun";
  auto picture = props.Backdrop(backdrops[k % backdrops.size()], JIGSAW_WIDTH, JIGSAW_HEIGHT, -60,
                                sunProp ? std::map<std::string, std::string>{{"SUN", "none"}}
                                        : std::map<std::string, std::string>{});
  if (!picture) return std::nullopt;
  // Two small props behind, then the hero in front, then two at the sides; `feet` is where each
  // stands (a fraction of the height), `sky` where its bottom is when it flies.
  struct Place {
    double x, feet, sky;
    int size;
  };
  const Place places[] = {{0.2, 0.66, 0.36, 170},
                          {0.8, 0.64, 0.3, 170},
                          {0.5, 0.9, 0.42, 330},
                          {0.14, 0.98, 0.34, 200},
                          {0.86, 0.98, 0.38, 200}};
  constexpr int SHADOW_ROWS = 10, MAX_FLYING = 200;  // a hero that flies stays small enough for the sky
  for (int i = 0; i < 5; ++i) {
    const Place& p = places[i];
    const PropRef& prop = pool[order[(i + k) % order.size()]];
    const bool flies = Flies(prop);
    // The cap applies before the random factor, so a flying hero ends up between about 184 and 216
    // pixels and a standing one between about 303 and 356.
    const int size =
        static_cast<int>((flies ? std::min(p.size, MAX_FLYING) : p.size) * rng.Range(0.92, 1.08));
    auto img = props.Render(prop, size);
    int x, y, w, h;
    if (!img || !img->OpaqueBounds(x, y, w, h)) return std::nullopt;
    // Cropping to the opaque box makes the sprite's edge the prop's real edge, so transparent
    // margins in the art neither lift it off the ground nor shift it sideways.
    const Image sprite = flies ? img->Crop(x, y, w, h) : WithGroundShadow(img->Crop(x, y, w, h), SHADOW_ROWS);
    // The shadow rows lie below the feet, so the bottom moves down by as much: the hero's feet
    // stay at 0.9 × 600 = 540 while the sprite ends at 550.
    const int bottom = static_cast<int>((flies ? p.sky : p.feet) * JIGSAW_HEIGHT) + (flies ? 0 : SHADOW_ROWS);
    picture->Draw(sprite, static_cast<int>(p.x * JIGSAW_WIDTH) - sprite.Width() / 2,
                  bottom - sprite.Height());
  }
  return picture;
}

bool BuildCut(const BuildContext& ctx, int g, uint64_t seed) {
  const int cols = JIGSAW_GRIDS[g][0], rows = JIGSAW_GRIDS[g][1], pieces = cols * rows;
  JigsawCut cut(JIGSAW_WIDTH, JIGSAW_HEIGHT, cols, rows,
                Rng::For(seed, "cut", static_cast<uint64_t>(pieces)));
  Json masks = Json::array(), borders = Json::array();
  bool ok = true;
  for (int i = 0; i < pieces; ++i) {
    const std::string mask = CutDir(pieces) + "/mask_" + std::to_string(i);
    const std::string border = CutDir(pieces) + "/border_" + std::to_string(i);
    // The write comes before && ok, so one failure does not stop the remaining sprites from being
    // written.
    ok = WriteResourceSprite(ctx, mask, cut.Mask(i)) && ok;
    ok = WriteResourceSprite(ctx, border, cut.Border(i)) && ok;
    masks.push_back(mask);
    borders.push_back(border);
  }
  const Image line = cut.GridLine();
  ok = WriteResourceSprite(ctx, CutDir(pieces) + "/line", line) && ok;
  Json data;
  data["puzzleImgPixelSize"] = Json::array({JIGSAW_WIDTH, JIGSAW_HEIGHT});
  data["piecesCount"] = Json::array({cols, rows});
  data["puzzleLine"] = CutDir(pieces) + "/line";
  data["piecesMask"] = masks;
  data["piecesBorder"] = borders;
  // Here ok comes first: this file counts in the up-to-date check, so it is written only once all
  // its sprites are.
  ok = ok && WriteJson(ResourceFile(ctx, "Data/Jigsaw/JigsawData" + std::to_string(pieces), ".json"), data);
  // Contact sheet: the cut drawn over a plain board.
  Image sheet(JIGSAW_WIDTH, JIGSAW_HEIGHT, {255, 236, 200, 255});
  sheet.Draw(line, 0, 0);
  // The second pass strengthens partly transparent line pixels: alpha 0.5 drawn twice covers 0.75.
  sheet.Draw(line, 0, 0);
  return ok && WritePng(ctx.workDir / "contact" / "jigsaw" / ("cut_" + std::to_string(pieces) + ".png"),
                        sheet.Resized(JIGSAW_WIDTH / 2, JIGSAW_HEIGHT / 2));
}

}  // namespace

bool BuildJigsaw(const BuildContext& ctx) {
  PropLibrary props;
  if (!props.Load(ctx)) return false;
  std::vector<fs::path> indexes;
  for (int c = 0; c < 6; ++c) {
    indexes.push_back(BundleFile(ctx, FOLDER, ListName(c, false), ".json"));
    indexes.push_back(BundleFile(ctx, FOLDER, ListName(c, true), ".json"));
  }
  for (int g = 0; g < 5; ++g) {
    const int pieces = JIGSAW_GRIDS[g][0] * JIGSAW_GRIDS[g][1];
    indexes.push_back(ResourceFile(ctx, "Data/Jigsaw/JigsawData" + std::to_string(pieces), ".json"));
  }
  // Only the JSON files stand for the outputs here; the PNG files are not looked at.
  if (IsUpToDate(indexes, props.Inputs())) return true;

  // Cuts and pictures are independent jobs: 5 cuts, then 6 × 8 pictures.
  const size_t cutJobs = 5, pictureJobs = 6 * JIGSAW_PICTURES;
  // Jobs 0 to 4 are cuts, 5 to 52 pictures and 53 to 58 category backgrounds. Job 14, for example,
  // is 9 into the pictures, so it makes category 1, picture 1.
  bool ok = ParallelFor(cutJobs + pictureJobs + 6, [&](size_t job) {
    if (job < cutJobs) return BuildCut(ctx, static_cast<int>(job), ctx.seed);
    if (job >= cutJobs + pictureJobs) {
      const int c = static_cast<int>(job - cutJobs - pictureJobs);
      auto bg = props.Backdrop(props.BackdropsFor(c)[0], 1600, 960);
      return bg &&
             WritePng(BundleFile(ctx, FOLDER, "JigsawBg_" + std::string(CATEGORY_NAMES[c]), ".png"), *bg);
    }
    const int c = static_cast<int>((job - cutJobs) / JIGSAW_PICTURES),
              k = static_cast<int>((job - cutJobs) % JIGSAW_PICTURES);
    auto picture = Compose(props, c, k, ctx.seed);
    if (!picture) return false;
    bool fine = WritePng(BundleFile(ctx, FOLDER, PictureName(c, k), ".png"), *picture);
    fine =
        WritePng(BundleFile(ctx, FOLDER, PictureName(c, k) + "_Thumb", ".png"), picture->Resized(280, 200)) &&
        fine;
    // The first two pictures of each category also serve as samples for the contact sheet.
    if (k < 2)
      fine = WritePng(ctx.workDir / "contact" / "jigsaw" / (PictureName(c, k) + ".png"),
                      picture->Resized(280, 200)) &&
             fine;
    return fine;
  });
  if (!ok) return false;
  for (int c = 0; c < 6; ++c) {
    for (bool game : {false, true}) {
      Json list = Json::array();
      for (int k = 0; k < JIGSAW_PICTURES; ++k) {
        // The menu list names thumbnails and the game list full pictures, with the same index, so
        // an entry in one matches the same entry in the other.
        list.push_back({{"img", PictureName(c, k) + (game ? "" : "_Thumb")}, {"index", k}});
      }
      Json menu;
      menu["background"] = "JigsawBg_" + std::string(CATEGORY_NAMES[c]);
      menu["listData"] = list;
      ok = WriteJson(BundleFile(ctx, FOLDER, ListName(c, game), ".json"), menu) && ok;
    }
  }
  return ok;
}

}  // namespace tulvi::content
