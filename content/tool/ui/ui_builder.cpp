/*
 * Draws the interface sprites and writes the balloon and menu JSON that refers to them by name.
 * BuildUi loads the prop library, queues a Job per picture, runs the queue through ParallelFor and
 * writes the JSON once the pictures have succeeded. The helpers above it compose SVG text,
 * rasterize it and paste a rendered prop on top. The category tables share one index from 0 to 5
 * with CATEGORY_FOLDERS and CATEGORY_NAMES, so a reordering has to touch them all.
 */
#include "content/tool/ui/ui_builder.h"

#include <functional>

#include "content/tool/art/art_io.h"
#include "content/tool/art/prop_library.h"
#include "content/tool/core/files.h"
#include "content/tool/core/parallel.h"
#include "content/tool/core/png_io.h"
#include "content/tool/core/svg_raster.h"
#include "content/tool/ui/ui_art.h"

namespace tulvi::content {

namespace fs = std::filesystem;

namespace {

const char* CATEGORY_COLOURS[6] = {"#FF9EC4", "#5EC8F2", "#6FD6A8", "#FF8A3D", "#FFC93C", "#C86BFA"};
// Prop names, each looked up inside the category of the same index; BuildUi fails if one is absent
// there.
const char* EMBLEMS[6] = {"duck", "fire_helmet", "trex", "car", "lion", "sun"};

// A picture waiting to be drawn. `draw` runs later inside ParallelFor, so it must own or outlive
// what it captures and only read shared state; an empty result fails the build.
struct Job {
  std::string resource;  // resource path, or a bundle asset name when `bundle` is set
  std::string bundle;    // bundle folder
  std::function<std::optional<Image>()> draw;
  // Used for resource sprites only; the bundle branch writes a bare PNG without it.
  int border = 0;
};

// Linear search by exact name, null when nothing matches. The pointer refers into the library's
// own list, so it is good only while `props` lives and stays unchanged.
const PropRef* Find(const PropLibrary& props, int c, const std::string& name) {
  for (const auto& p : props.Category(c)) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Centres a square prop of `size` pixels on (cx, cy) over the rasterized SVG. A null emblem gives
// the bare picture, while an emblem that fails to render gives no picture at all. Draw takes the
// top left corner: size 190 at (140, 138) starts at (45, 43).
std::optional<Image> WithEmblem(const std::string& svg, int w, int h, const PropLibrary& props,
                                const PropRef* emblem, int size, int cx, int cy, const std::string& origin) {
  auto base = RasterizeSvg(svg, origin, w, h);
  if (!base || !emblem) return base;
  auto e = props.Render(*emblem, size);
  if (!e) return std::nullopt;
  base->Draw(*e, cx - size / 2, cy - size / 2);
  return base;
}

// Three layers, painted back to front: a shadow shifted 10 units down, the coloured face, and a
// pale panel inset 18 units from the face. For 280 x 300 the face spans y 8 to 282, the shadow 18
// to 292 and the panel 26 to 264. Shadow and panel set stroke to none because they would otherwise
// inherit the outline.
std::string Card(const std::string& colour, int w, int h) {
  return UiSvg(
      w, h,
      "<rect x=\"8\" y=\"18\" width=\"" + std::to_string(w - 16) + "\" height=\"" + std::to_string(h - 26) +
          "\" rx=\"44\" fill=\"#4A2E1F\" opacity=\"0.25\" stroke=\"none\"/><rect x=\"8\" y=\"8\" width=\"" +
          std::to_string(w - 16) + "\" height=\"" + std::to_string(h - 26) + "\" rx=\"44\" fill=\"" + colour +
          "\"/><rect x=\"26\" y=\"26\" width=\"" + std::to_string(w - 52) + "\" height=\"" +
          std::to_string(h - 62) + "\" rx=\"32\" fill=\"#FFFFFF\" opacity=\"0.55\" stroke=\"none\"/>");
}

// The ribbon comes first so that the disc covers its lower end. The inner disc has radius 62
// around (100, 150); an 84 pixel emblem centred there reaches about 59 at its corners, so changing
// either size affects the fit.
std::string Medal(const std::string& colour) {
  return UiSvg(200, 240,
               "<path d=\"M60 10 L100 90 L140 10 Z\" fill=\"" + colour +
                   "\"/><path d=\"M40 10 H80 L110 90 H80 Z M160 10 H120 L90 90 H120 Z\" fill=\"#FF5A5F\"/>"
                   "<circle cx=\"100\" cy=\"150\" r=\"80\" fill=\"#FFC93C\"/><circle cx=\"100\" cy=\"150\" "
                   "r=\"62\" fill=\"#FFE680\" stroke=\"#E8A317\" stroke-width=\"6\"/>");
}

// The string is painted before the body, which hides its upper end behind the knot.
std::string BalloonSvg(const std::string& fill) {
  return UiSvg(200, 280,
               "<path d=\"M100 196 Q110 230 94 274\" fill=\"none\" stroke-width=\"5\"/>"
               "<path d=\"M100 10 Q180 12 184 96 Q184 170 108 196 L116 210 H84 L92 196 Q16 170 16 96 Q20 12 "
               "100 10 Z\" fill=\"" +
                   fill +
                   "\"/><ellipse cx=\"62\" cy=\"64\" rx=\"14\" ry=\"28\" fill=\"#FFFFFF\" opacity=\"0.6\" "
                   "stroke=\"none\"/>");
}

// Expects "#RRGGBB" and yields four numbers from 0 to 1 with alpha fixed at 1. "#FF9EC4" reads FF,
// 9E, C4 as 255, 158, 196 and gives about 1.0, 0.62, 0.77. std::stoi throws if a pair does not
// start with a hex digit.
Json ColourJson(const std::string& hex) {
  auto v = [&](int i) { return std::stoi(hex.substr(1 + i * 2, 2), nullptr, 16) / 255.0; };
  return Json::array({v(0), v(1), v(2), 1.0});
}

}  // namespace

bool BuildUi(const BuildContext& ctx) {
  PropLibrary props;
  if (!props.Load(ctx)) return false;
  const fs::path menuIndex = ResourceFile(ctx, "Data/Menu/SubMenu_WrongPicture", ".json");
  // The library has to be loaded first, since its inputs are what the menu index is compared with.
  if (IsUpToDate({menuIndex}, props.Inputs())) return true;
  const std::string origin = "tulvi-content interface art";

  std::vector<Job> jobs;
  // Each job copies `pic`, because the vector returned by UiPictures is gone by the time the jobs
  // run.
  for (const auto& pic : UiPictures()) {
    jobs.push_back(
        {pic.resource, "",
         [pic, origin] { return RasterizeSvg(pic.svg, origin + " " + pic.resource, pic.width, pic.height); },
         pic.border});
  }
  // Scene backgrounds.
  const std::pair<const char*, const char*> backgrounds[] = {{"bg_splash", "splash"},
                                                             {"bg_main", "meadow"},
                                                             {"bg_mode", "home"},
                                                             {"bg_category_wrongpicture", "town"},
                                                             {"bg_category_jigsaw", "farm"},
                                                             {"bg_category_sketch", "spring"},
                                                             {"bg_sketch", "spring"},
                                                             {"bg_wrongpicture", "meadow"},
                                                             {"bg_jigsaw", "farm"},
                                                             {"bg_sketchbook", "home"},
                                                             {"bg_ending", "sunset"},
                                                             {"bg_book", "home"}};
  for (auto [name, variant] : backgrounds) {
    jobs.push_back({std::string("UI/Background/") + name, "",
                    [&props, variant = std::string(variant)] { return props.Backdrop(variant, 1600, 960); }});
  }
  for (int c = 0; c < 6; ++c) {
    const PropRef* emblem = Find(props, c, EMBLEMS[c]);
    // Stops while jobs are merely queued, so a missing emblem leaves no output half written.
    if (!emblem)
      return Fail(ctx.sourceDir / "art/props" / CATEGORY_FOLDERS[c], std::string("missing ") + EMBLEMS[c]);
    const std::string cat = CATEGORY_FOLDERS[c];
    jobs.push_back({"UI/Category/icon_" + cat, "", [&props, emblem, c, origin] {
                      return WithEmblem(Card(CATEGORY_COLOURS[c], 280, 300), 280, 300, props, emblem, 190,
                                        140, 138, origin);
                    }});
    // One lambda serves two jobs, so the same medal is drawn once as a resource sprite and once
    // for the "ui" bundle.
    auto medal = [&props, emblem, c, origin] {
      return WithEmblem(Medal(CATEGORY_COLOURS[c]), 200, 240, props, emblem, 84, 100, 150, origin);
    };
    jobs.push_back({"UI/Medal/medal_" + cat, "", medal});
    jobs.push_back({std::string("Medal_") + CATEGORY_NAMES[c], "ui", medal});
    for (int k = 0; k < 4; ++k) {
      // Takes every third prop and wraps around: k = 0 to 3 picks 0, 3, 6, 9 from ten props, but
      // 0, 3, 6, 1 from eight. The modulo never divides by zero, as the emblem found above proves
      // the category is not empty.
      const PropRef* prop = &props.Category(c)[static_cast<size_t>(k * 3) % props.Category(c).size()];
      const char* colours[4] = {"#FF6B6B", "#5EC8F2", "#FFC93C", "#8BD45A"};
      // `colours` is captured by value because the array ends with this loop pass. The asset name
      // must match the "sprImage" written further down.
      jobs.push_back({"BalloonImg_" + std::string(CATEGORY_NAMES[c]) + "_" + std::to_string(k), "ui",
                      [&props, prop, k, colours, origin] {
                        return WithEmblem(BalloonSvg(colours[k]), 200, 280, props, prop, 96, 100, 104,
                                          origin);
                      }});
    }
  }
  const char* commonColours[3] = {"#FF9EC4", "#C86BFA", "#FF8A3D"};
  for (int k = 0; k < 3; ++k) {
    jobs.push_back({"BalloonImg_Common_" + std::to_string(k), "ui", [k, commonColours, origin] {
                      return RasterizeSvg(BalloonSvg(commonColours[k]), origin, 200, 280);
                    }});
  }
  // Main screen game buttons and the mode buttons.
  auto gameButton = [&](const std::string& res, const char* colour, int c, const char* prop) {
    // `colour` is kept as a bare pointer until the job runs, so callers must pass string literals
    // or other text that lasts as long.
    const PropRef* p = Find(props, c, prop);
    jobs.push_back({res, "", [&props, p, colour, origin] {
                      return WithEmblem(Card(colour, 420, 460), 420, 460, props, p, 300, 210, 200, origin);
                    }});
  };
  gameButton("UI/Main/btn_wrongpicture", "#5EC8F2", 4, "owl");
  gameButton("UI/Main/btn_sketchbook", "#FF9EC4", 1, "palette");
  gameButton("UI/Main/btn_jigsaw", "#6FD6A8", 2, "trex");
  gameButton("UI/Mode/btn_single", "#FFC93C", 4, "chick");
  gameButton("UI/Mode/btn_vs", "#FF8A3D", 4, "lion");

  bool ok = ParallelFor(jobs.size(), [&](size_t i) {
    const Job& job = jobs[i];
    auto image = job.draw();
    if (!image) return Fail(job.resource, "could not draw");
    if (!job.bundle.empty()) return WritePng(BundleFile(ctx, job.bundle, job.resource, ".png"), *image);
    // A zero border passes a null Json for a plain sprite; otherwise the one value is used for all
    // four sides.
    return WriteResourceSprite(
        ctx, job.resource, *image,
        job.border ? SpriteBorder(job.border, job.border, job.border, job.border) : Json());
  });
  // Leaving here keeps the menu index unwritten, so a failed drawing is not taken for a finished
  // build.
  if (!ok) return false;

  // Balloon looks: 3 common, then 4 per category.
  const double scales[4] = {0.9, 1.0, 1.1, 0.95};
  for (int k = 0; k < 3; ++k) {
    // The write stands before `&& ok` so that it still runs after an earlier failure; the other
    // order would skip it.
    ok = WriteJson(BundleFile(ctx, "ui", "BalloonCommon_" + std::to_string(k), ".json"),
                   {{"sprImage", "BalloonImg_Common_" + std::to_string(k)},
                    {"color", ColourJson(commonColours[k])},
                    {"scale", scales[k]}}) &&
         ok;
  }
  // Same order as `colours` in the drawing loop. Keep both equal, or the "color" in the JSON will
  // differ from the painted balloon.
  const char* balloonColours[4] = {"#FF6B6B", "#5EC8F2", "#FFC93C", "#8BD45A"};
  for (int c = 0; c < 6; ++c) {
    for (int k = 0; k < 4; ++k) {
      const std::string n = std::string(CATEGORY_NAMES[c]) + "_" + std::to_string(k);
      ok = WriteJson(BundleFile(ctx, "ui", "Balloon" + n, ".json"), {{"sprImage", "BalloonImg_" + n},
                                                                     {"color", ColourJson(balloonColours[k])},
                                                                     {"scale", scales[k]}}) &&
           ok;
    }
  }
  // Menu data: the three game buttons (gameType, moveScene) and each game's category list.
  ok = WriteJson(ResourceFile(ctx, "Data/Menu/Menu_WrongPicture", ".json"),
                 {{"gameType", 1}, {"moveScene", 2}}) &&
       ok;
  ok = WriteJson(ResourceFile(ctx, "Data/Menu/Menu_Sketchbook", ".json"),
                 {{"gameType", 0}, {"moveScene", 1}}) &&
       ok;
  ok = WriteJson(ResourceFile(ctx, "Data/Menu/Menu_Jigsaw", ".json"), {{"gameType", 2}, {"moveScene", 1}}) &&
       ok;
  // Written as "title" in category order, next to an "index" holding the same c.
  const char* titles[6] = {"habit", "job", "dinosaur", "car", "animal", "season"};
  for (auto [name, bg, medals] : {std::tuple{"SubMenu_Sketchbook", "UI/Background/bg_category_sketch", false},
                                  std::tuple{"SubMenu_Jigsaw", "UI/Background/bg_category_jigsaw", false}}) {
    (void)medals;
    // These two menus carry "hasMetal" false but still name a medal sprite, so their entries have
    // the same shape as those of the third menu.
    Json list = Json::array();
    for (int c = 0; c < 6; ++c) {
      list.push_back({{"img", std::string("UI/Category/icon_") + CATEGORY_FOLDERS[c]},
                      {"title", titles[c]},
                      {"index", c},
                      {"hasMetal", false},
                      {"sprMedal", std::string("UI/Medal/medal_") + CATEGORY_FOLDERS[c]}});
    }
    ok = WriteJson(ResourceFile(ctx, std::string("Data/Menu/") + name, ".json"),
                   {{"background", bg}, {"listData", list}}) &&
         ok;
  }
  Json list = Json::array();
  for (int c = 0; c < 6; ++c) {
    list.push_back({{"img", std::string("UI/Category/icon_") + CATEGORY_FOLDERS[c]},
                    {"title", titles[c]},
                    {"index", c},
                    {"hasMetal", true},
                    {"sprMedal", std::string("UI/Medal/medal_") + CATEGORY_FOLDERS[c]}});
  }
  // Must remain the last write. `ok &&` skips it after any failed JSON file, so the index is not
  // refreshed and cannot vouch for incomplete output.
  return ok &&
         WriteJson(menuIndex, {{"background", "UI/Background/bg_category_wrongpicture"}, {"listData", list}});
}

}  // namespace tulvi::content
