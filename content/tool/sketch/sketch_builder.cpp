/*
 * Turns the sketchbook's JSON descriptions, prop drawings and pattern tiles into colouring pages,
 * menus, brush data, stickers and a palette. BuildSketchbook reads the sources first and settles
 * the page layouts one after another, with each prop lowered onto the grass. The pages are then
 * rendered in parallel, each one twice from the same layout: in colour and as line art, from which
 * the region map is computed. The small image helpers make thumbnails, brush tips, stickers and
 * round icons. The palette is the one file tested for being up to date, so it has to stay the last
 * one written.
 */
#include "content/tool/sketch/sketch_builder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "content/tool/art/art_io.h"
#include "content/tool/art/prop_library.h"
#include "content/tool/core/files.h"
#include "content/tool/core/parallel.h"
#include "content/tool/core/png_io.h"
#include "content/tool/core/rng.h"
#include "content/tool/core/svg_raster.h"
#include "content/tool/sketch/region_map.h"

namespace tulvi::content {

namespace fs = std::filesystem;

namespace {

const char* FOLDER = "sketchbook";

// Turns a coloured drawing into line art: no fills, every line the same dark ink.
const char* OUTLINE_STYLE =
    "<style>* { fill: none !important; stroke: #2B1B12 !important; opacity: 1 !important; }</style>";

// Cuts out what lies between the root tag's closing bracket and the last end tag, so the root's
// own attributes are lost and PageSvg has to supply a viewBox again. A text without these tags
// gives an empty string, and the prop then leaves no mark on the page.
std::string InnerSvg(const std::string& doc) {
  const size_t open = doc.find("<svg");
  const size_t start = doc.find('>', open);
  const size_t end = doc.rfind("</svg>");
  if (open == std::string::npos || start == std::string::npos || end == std::string::npos) return {};
  return doc.substr(start + 1, end - start - 1);
}

// The sub-category screen's page button: a card (the popup panel, nine-sliced) with the picture in a
// THUMB_W x THUMB_H rectangle 12 units inside it. The page sits inside the card's cream, the same margin
// all round (the card's lower edge is deeper), on a white mat with rounded corners and a pale rim.
constexpr int THUMB_W = 332, THUMB_H = 172;
// In the 332 x 172 picture the mat covers x 8 to 324 and y 6 to 158, which leaves 8 units at
// either side, 6 above and 14 below.
constexpr int MAT_X = 8, MAT_TOP = 6, MAT_W = 316, MAT_H = 152, MAT_RADIUS = 30;

// Coverage (0..1) of a rounded rectangle at the pixel's centre, for smooth corners.
double RoundedCoverage(double px, double py, double x, double y, double w, double h, double r) {
  // The point is clamped to the rectangle shrunk by r on each side; its distance from there, less
  // r, is negative inside the shape and positive outside. A pixel centre right on the edge gets
  // 0.5. Both w and h must be at least 2 * r, or the clamp limits cross.
  const double cx = std::clamp(px, x + r, x + w - r), cy = std::clamp(py, y + r, y + h - r);
  const double d = std::hypot(px - cx, py - cy) - r;
  return std::clamp(0.5 - d, 0.0, 1.0);
}

// The page keeps its proportions inside the mat with 4 units to spare above and below: a 996 x 544
// page becomes 263 x 144 and is drawn at (34, 10).
Image PageThumb(const Image& page) {
  Image thumb(THUMB_W, THUMB_H);
  const int h = MAT_H - 8, w = std::min(MAT_W - 8, page.Width() * h / page.Height());
  Image mat(THUMB_W, THUMB_H, {255, 255, 255, 255});
  mat.Draw(page.Resized(w, h), MAT_X + (MAT_W - w) / 2, MAT_TOP + (MAT_H - h) / 2);
  for (int y = 0; y < THUMB_H; ++y) {
    for (int x = 0; x < THUMB_W; ++x) {
      const double outer = RoundedCoverage(x + 0.5, y + 0.5, MAT_X, MAT_TOP, MAT_W, MAT_H, MAT_RADIUS);
      // Pixels fully outside the mat keep the value the thumb was created with.
      if (outer <= 0) continue;
      // The inner shape is inset by 3 and its radius is 3 smaller, so both corners share a centre
      // and the rim stays 3 units wide round the bend.
      const double inner =
          RoundedCoverage(x + 0.5, y + 0.5, MAT_X + 3, MAT_TOP + 3, MAT_W - 6, MAT_H - 6, MAT_RADIUS - 3);
      Rgba p = mat.At(x, y);
      // With inner at 1 the page colour stays, at 0 the rim colour replaces it, and values between
      // smooth the border. The outer coverage goes into alpha alone.
      auto mix = [inner](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a * inner + b * (1 - inner))); };
      p = {mix(p.r, 0xE8), mix(p.g, 0xC9), mix(p.b, 0xA0), static_cast<uint8_t>(std::lround(255 * outer))};
      thumb.At(x, y) = p;
    }
  }
  return thumb;
}

// One drawing on a page: source is the "folder/name" key, x and y are the centre of its square and
// size is the square's side, in page units.
struct PageProp {
  std::string source;
  int x, y, size;
};

// Writes the backdrop and then the props in list order, so later props cover earlier ones. Each
// becomes a nested svg with a 200-unit viewBox: a prop at x 300 with size 160 spans 220 to 380.
// Every source must be a key of texts, because at() throws otherwise; BuildSketchbook checks this
// while reading the pages.
std::string PageSvg(const std::vector<PageProp>& props, const std::map<std::string, std::string>& texts,
                    bool outline) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 996 544\">";
  // The style's universal selector reaches into the nested props as well, and its !important rules
  // win over the colours set on the shapes.
  if (outline) svg += OUTLINE_STYLE;
  svg +=
      "<g stroke=\"#4A2E1F\" stroke-width=\"8\" stroke-linejoin=\"round\">"
      "<rect x=\"4\" y=\"4\" width=\"988\" height=\"536\" rx=\"18\" fill=\"#CDEFFF\"/>"
      "<path d=\"M4 420 Q250 350 500 392 Q750 432 992 372 V522 Q992 540 974 540 H22 Q4 540 4 522 Z\" "
      "fill=\"#A6DB7C\"/>"
      "<path d=\"M90 110 q-36 0 -36 -28 q0 -28 38 -24 q12 -32 52 -28 q34 4 38 34 q34 -4 36 24 q0 22 -34 22 "
      "Z\" fill=\"#FFFFFF\"/>"
      "<path d=\"M520 84 q-30 0 -30 -22 q0 -24 32 -20 q10 -26 44 -22 q28 4 32 28 q28 -2 30 20 q0 16 -28 16 "
      "Z\" fill=\"#FFFFFF\"/>"
      "</g>";
  for (const auto& p : props) {
    svg += "<svg x=\"" + std::to_string(p.x - p.size / 2) + "\" y=\"" + std::to_string(p.y - p.size / 2) +
           "\" width=\"" + std::to_string(p.size) + "\" height=\"" + std::to_string(p.size) +
           "\" viewBox=\"0 0 200 200\">" + InnerSvg(texts.at(p.source)) + "</svg>";
  }
  return svg + "</svg>";
}

// The page's ground line (the upper edge of the grass drawn by PageSvg) at x.
double GroundAt(double x) {
  // Samples the quadratic curve at 201 values of t and returns the height of the point nearest in
  // x; for x = 251 that is t = 0.5 and a height of 378. The control points repeat those of the
  // grass path in PageSvg, so the two must be changed together. An x beyond the curve gets the
  // height of its nearer end.
  struct Segment {
    double x0, y0, cx, cy, x1, y1;
  };
  const Segment segments[] = {{4, 420, 250, 350, 500, 392}, {500, 392, 750, 432, 992, 372}};
  const Segment& s = x < 500 ? segments[0] : segments[1];
  double best = s.y0, bestDx = 1e9;
  for (int i = 0; i <= 200; ++i) {
    const double t = i / 200.0, u = 1 - t;
    const double px = u * u * s.x0 + 2 * t * u * s.cx + t * t * s.x1;
    if (std::abs(px - x) < bestDx) {
      bestDx = std::abs(px - x);
      best = u * u * s.y0 + 2 * t * u * s.cy + t * t * s.y1;
    }
  }
  return best;
}

// Props laid out above the ground line are moved down until they stand on the grass (the layout gives
// the square a prop is drawn into, and the drawing seldom reaches the square's bottom), as far as they
// can go without touching a neighbour: on a colouring page touching drawings would share regions.
void StandOnGround(std::vector<PageProp>& layout, const std::vector<const PropRef*>& refs,
                   const PropLibrary& props) {
  // A drawing's bottom aims 14 units below the grass edge but no lower than 530, and GAP is the
  // distance to keep from neighbours.
  constexpr int INTO_GRASS = 14, PAGE_BOTTOM = 530, GAP = 10;
  struct Box {
    double x0, y0, x1, y1;
  };
  // Stored as fractions of the square, so one measurement serves any prop size. An entry stays
  // empty when the render fails or shows nothing opaque; such a prop is neither moved nor treated
  // as an obstacle.
  std::vector<std::optional<Box>> inBox(layout.size());  // drawing bounds inside the 200-unit square
  for (size_t i = 0; i < layout.size(); ++i) {
    auto img = props.Render(*refs[i], 200);
    int x, y, w, h;
    if (img && img->OpaqueBounds(x, y, w, h))
      inBox[i] = Box{x / 200.0, y / 200.0, (x + w) / 200.0, (y + h) / 200.0};
  }
  // Page bounds of drawing i when lowered by dy. It reads inBox[i] unchecked, so callers test that
  // first.
  auto onPage = [&](size_t i, double dy) {
    const PageProp& p = layout[i];
    const double left = p.x - p.size / 2.0, top = p.y - p.size / 2.0 + dy;
    return Box{left + inBox[i]->x0 * p.size, top + inBox[i]->y0 * p.size, left + inBox[i]->x1 * p.size,
               top + inBox[i]->y1 * p.size};
  };
  for (size_t i = 0; i < layout.size(); ++i) {
    // Flying props keep their height, yet they still count as obstacles for the others below.
    if (!inBox[i] || Flies(*refs[i])) continue;
    const double ground = std::min(GroundAt(layout[i].x) + INTO_GRASS, static_cast<double>(PAGE_BOTTOM));
    // Starts with the full drop and backs off 2 units at a time, so the first free place is also
    // the lowest one tried. With the bottom at 350 and the target at 392 it tries 42, 40, 38 and
    // so on. Only the final place is tested, not the way there, and a prop with no free place
    // stays where it was.
    for (double dy = std::round(ground - onPage(i, 0).y1); dy > 0; dy -= 2) {
      const Box me = onPage(i, dy);
      bool clear = true;
      for (size_t j = 0; j < layout.size() && clear; ++j) {
        if (j == i || !inBox[j]) continue;
        // Neighbours are taken where they stand now: those earlier in the list have already been
        // lowered, later ones have not. The order of the list therefore affects the result.
        const Box other = onPage(j, 0);
        // Two boxes are apart as soon as a gap of 10 units exists on one of the four sides.
        clear = me.x1 + GAP <= other.x0 || other.x1 + GAP <= me.x0 || me.y1 + GAP <= other.y0 ||
                other.y1 + GAP <= me.y0;
      }
      if (clear) {
        // dy was rounded and changes in steps of 2, so the cast drops no fraction.
        layout[i].y += static_cast<int>(dy);
        break;
      }
    }
  }
}

// Splits at the first slash, matches the left part against the category folders and the rest
// against prop names. Returns nullptr when nothing matches; the pointer must not outlive props.
const PropRef* FindProp(const PropLibrary& props, const std::string& source) {
  const auto slash = source.find('/');
  for (int c = 0; c < 6; ++c) {
    if (source.substr(0, slash) != CATEGORY_FOLDERS[c]) continue;
    for (const auto& p : props.Category(c)) {
      if (p.name == source.substr(slash + 1)) return &p;
    }
  }
  return nullptr;
}

// Paints a white tip whose shape lies in alpha alone, with coordinates scaled so that the tile's
// edge is at 1. The size must be above 1, since c would otherwise be zero and is divided by. An
// unknown kind paints no pixels.
Image Tip(const std::string& kind, int size, uint64_t seed) {
  Image tip(size, size);
  Rng rng = Rng::For(seed, "tip-" + kind);
  const double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double dx = (x - c) / c, dy = (y - c) / c, d = std::sqrt(dx * dx + dy * dy);
      double a = 0;
      if (kind == "crayon")
        a = d < 1 ? (0.55 + 0.45 * rng.Unit()) * std::clamp((1 - d) * 4, 0.0, 1.0) : 0;
      else if (kind == "brush")
        a = std::clamp(1 - std::pow(std::sqrt(dx * dx * 2.2 + dy * dy * 0.7), 2), 0.0, 1.0);
      else if (kind == "round")
        a = std::clamp((1 - d) * 6, 0.0, 1.0);
      else if (kind == "solid")
        a = 1;
      else if (kind == "star") {
        // The absolute cosine of 2.5 times the angle peaks five times per turn, giving five
        // points: the radius runs from 0.55 in the notches to 1 at the tips.
        const double ang = std::atan2(dy, dx), r = 0.55 + 0.45 * std::pow(std::fabs(std::cos(2.5 * ang)), 3);
        a = std::clamp((r - d) * 8, 0.0, 1.0);
      }
      if (a > 0) tip.At(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
    }
  }
  return tip;
}

// A sticker: the prop with a thick white rim and a soft shadow.
Image Sticker(const Image& prop) {
  // A 200-pixel prop gets a rim of 200 / 28 + 2 = 9 pixels. The result is no larger than the prop,
  // so a rim that would pass the image border is cut off there.
  const int rim = prop.Width() / 28 + 2, w = prop.Width(), h = prop.Height();
  Image out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t best = 0;
      // Takes the highest alpha within a circle of the rim's radius, which widens the silhouette
      // and keeps its soft edge. The search ends early at 255 because no higher value exists.
      for (int dy = -rim; dy <= rim && best < 255; ++dy) {
        for (int dx = -rim; dx <= rim; ++dx) {
          const int qx = x + dx, qy = y + dy;
          if (dx * dx + dy * dy > rim * rim || qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
          best = std::max(best, prop.At(qx, qy).a);
        }
      }
      if (best) out.At(x, y) = {255, 255, 255, best};
    }
  }
  out.Draw(prop, 0, 0);
  return out;
}

// Pixels farther than c from the centre are blanked and the outermost 5 pixels inside become a
// dark ring: at size 96, c is 47.5 and the ring starts at 42.5.
Image CircleIcon(const Image& tile, int size) {
  Image icon = tile.Resized(size, size);
  const double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - c, y - c);
      if (d > c - 5) icon.At(x, y) = d > c ? Rgba{} : Rgba{74, 46, 31, 255};
    }
  }
  return icon;
}

// Checks that every link stays within the filter list. With three filters a link may be -1 to 2,
// or be absent, while startFilter must be 0 to 2; leaving it out reads as -1 and is refused.
bool ValidateBrush(const Json& brush, const fs::path& file) {
  const std::string name = brush.value("name", "");
  if (name.empty() || !brush.contains("filters") || !brush["filters"].is_array())
    return Fail(file, "a brush needs a name and filters");
  const int count = static_cast<int>(brush["filters"].size());
  auto valid = [&](const Json& f, const char* field) {
    if (!f.contains(field)) return true;
    const int i = f[field].get<int>();
    return i >= -1 && i < count;
  };
  if (brush.value("startFilter", -1) < 0 || brush.value("startFilter", -1) >= count)
    return Fail(file, name + ": bad startFilter");
  for (const auto& f : brush["filters"]) {
    if (!f.contains("type") || !valid(f, "nextFilter") || !valid(f, "yes") || !valid(f, "no")) {
      return Fail(file, name + ": a filter without type or with a link outside the chain");
    }
  }
  return true;
}

}  // namespace

bool BuildSketchbook(const BuildContext& ctx) {
  PropLibrary props;
  if (!props.Load(ctx)) return false;
  auto config = LoadJsonSource(ctx, "art/sketch/sketch.json");
  auto brushes = LoadJsonSource(ctx, "art/sketch/brushes.json");
  if (!config || !brushes) return false;
  const fs::path configFile = ctx.sourceDir / "art/sketch/sketch.json",
                 brushFile = ctx.sourceDir / "art/sketch/brushes.json";
  const auto patternFiles = ListFiles(ctx.sourceDir / "art/sketch/patterns", ".svg");
  std::vector<fs::path> inputs = props.Inputs();
  inputs.insert(inputs.end(), {configFile, brushFile});
  inputs.insert(inputs.end(), patternFiles.begin(), patternFiles.end());
  const fs::path palette = ResourceFile(ctx, "Data/Sketch/Palette", ".json");
  // The palette stands for all outputs here. It is written only after everything else succeeded,
  // so a failed run is not mistaken for a finished one.
  if (IsUpToDate({palette}, inputs)) return true;

  std::map<std::string, std::string> texts;
  for (int c = 0; c < 6; ++c) {
    for (const auto& p : props.Category(c)) {
      std::string t;
      if (!ReadText(p.file, t)) return false;
      texts[std::string(CATEGORY_FOLDERS[c]) + "/" + p.name] = t;
    }
  }
  const auto& pages = (*config)["pages"];
  // Pages carry no category of their own; their position decides it. Of the 36 entries, number 8
  // is category 8 / 6 = 1, page 8 % 6 = 2.
  if (pages.size() != 6 * PAGES_PER_CATEGORY)
    return Fail(configFile, "needs 6 pages per category, in category order");
  std::vector<std::vector<PageProp>> layouts;
  for (const auto& page : pages) {
    std::vector<PageProp> layout;
    std::vector<const PropRef*> refs;
    for (const auto& p : page) {
      const std::string src = p[0].get<std::string>();
      const PropRef* ref = FindProp(props, src);
      if (!texts.count(src) || !ref) return Fail(configFile, "no prop " + src);
      layout.push_back({src, p[1].get<int>(), p[2].get<int>(), p[3].get<int>()});
      refs.push_back(ref);
    }
    // Done before rendering, so the colour picture and the line art of a page use the same
    // positions.
    StandOnGround(layout, refs, props);
    layouts.push_back(layout);
  }

  // The workers only read the shared layouts and texts, and each page writes files named by its
  // own suffix.
  bool ok = ParallelFor(layouts.size(), [&](size_t i) {
    const int c = static_cast<int>(i) / PAGES_PER_CATEGORY, k = static_cast<int>(i) % PAGES_PER_CATEGORY;
    const std::string suffix = std::string(CATEGORY_NAMES[c]) + "_" + std::to_string(k);
    const std::string origin = configFile.string() + " (page " + suffix + ")";
    auto colour = RasterizeSvg(PageSvg(layouts[i], texts, false), origin, PAGE_WIDTH, PAGE_HEIGHT);
    auto lines = RasterizeSvg(PageSvg(layouts[i], texts, true), origin, PAGE_WIDTH, PAGE_HEIGHT);
    if (!colour || !lines) return false;
    Image outline(PAGE_WIDTH, PAGE_HEIGHT);
    // Only the alpha of the line render is kept. The colour is the ink of OUTLINE_STYLE (#2B1B12
    // is 43, 27, 18), so half-covered edge pixels carry the full ink colour too.
    for (size_t p = 0; p < outline.Pixels().size(); ++p)
      outline.Pixels()[p] = {43, 27, 18, lines->Pixels()[p].a};
    const Image region = ComputeRegionMap(outline);
    bool fine = WritePng(BundleFile(ctx, FOLDER, "SketchOutline_" + suffix, ".png"), outline);
    // The write comes before "&& fine", so one failed file does not keep the rest from being
    // written; the later steps follow the same pattern.
    fine = WritePng(BundleFile(ctx, FOLDER, "SketchRegion_" + suffix, ".png"), region) && fine;
    fine = WritePng(BundleFile(ctx, FOLDER, "SketchOrigin_" + suffix, ".png"), *colour) && fine;
    Json page;
    page["textureOutline"] = "SketchOutline_" + suffix;
    page["textureRegion"] = "SketchRegion_" + suffix;
    page["textureOrigin"] = "SketchOrigin_" + suffix;
    page["pageIndex"] = k;
    fine = WriteJson(BundleFile(ctx, FOLDER, std::to_string(k) + "_Sketch_" + CATEGORY_NAMES[c], ".json"),
                     page) &&
           fine;
    Image thumb(PAGE_WIDTH, PAGE_HEIGHT, {255, 255, 255, 255});
    thumb.Draw(outline, 0, 0);
    fine = WriteResourceSprite(ctx, "Sketch/Thumb/" + suffix, PageThumb(thumb)) && fine;
    // A sheet for viewing, with line art on the left and regions on the right, 16 pixels apart. It
    // goes to the work directory at 506 x 136.
    Image sheet(PAGE_WIDTH * 2 + 16, PAGE_HEIGHT, {255, 255, 255, 255});
    sheet.Draw(thumb, 0, 0);
    sheet.Draw(region, PAGE_WIDTH + 16, 0);
    return WritePng(ctx.workDir / "contact" / "sketch" / (suffix + ".png"),
                    sheet.Resized(PAGE_WIDTH / 2 + 8, PAGE_HEIGHT / 4)) &&
           fine;
  });

  for (int c = 0; c < 6; ++c) {
    Json list = Json::array();
    for (int k = 0; k < PAGES_PER_CATEGORY; ++k) {
      // The path must match the one under which the page step stored its thumbnail.
      list.push_back({{"img", "Sketch/Thumb/" + std::string(CATEGORY_NAMES[c]) + "_" + std::to_string(k)},
                      {"index", k}});
    }
    Json menu;
    menu["background"] = "UI/Background/bg_sketch";
    menu["listData"] = list;
    ok = WriteJson(ResourceFile(ctx, "Data/Menu/StageMenu_Sketch_" + std::string(CATEGORY_NAMES[c]), ".json"),
                   menu) &&
         ok;
  }

  for (const char* tip : {"crayon", "brush", "round", "solid", "star"}) {
    ok = WriteResourceSprite(ctx, std::string("Sketch/Tip/") + tip,
                             Tip(tip, std::string(tip) == "solid" ? 8 : 64, ctx.seed)) &&
         ok;
  }
  // Icons and textures are appended in pairs, so the same index in both arrays means the same
  // pattern; the stickers below rely on this as well.
  Json patternIcons = Json::array(), patternTextures = Json::array();
  for (const auto& file : patternFiles) {
    auto tile = RenderSource(ctx, fs::relative(file, ctx.sourceDir), 128, 128);
    if (!tile) return false;
    const std::string name = file.stem().string();
    ok = WriteResourceSprite(ctx, "Sketch/Pattern/" + name, *tile) && ok;
    ok = WriteResourceSprite(ctx, "Sketch/PatternIcon/" + name, CircleIcon(*tile, 96)) && ok;
    patternIcons.push_back("Sketch/PatternIcon/" + name);
    patternTextures.push_back("Sketch/Pattern/" + name);
  }
  if (patternFiles.size() < 8) ok = Fail(ctx.sourceDir / "art/sketch/patterns", "needs at least 8 patterns");
  Json stickerIcons = Json::array(), stickerTextures = Json::array();
  // Sticker ids follow the order in the config, so inserting one in the middle renumbers those
  // after it.
  int s = 0;
  for (const auto& name : (*config)["stickers"]) {
    const std::string src = name.get<std::string>();
    const PropRef* ref = FindProp(props, src);
    auto img = ref ? props.Render(*ref, 200) : std::nullopt;
    if (!img) return Fail(configFile, "no sticker prop " + src);
    const std::string id = "sticker_" + std::to_string(s++);
    const Image sticker = Sticker(*img);
    ok = WriteResourceSprite(ctx, "Sketch/Sticker/" + id, sticker) && ok;
    ok = WriteResourceSprite(ctx, "Sketch/StickerIcon/" + id, sticker.Resized(96, 96)) && ok;
    stickerIcons.push_back("Sketch/StickerIcon/" + id);
    stickerTextures.push_back("Sketch/Sticker/" + id);
  }
  ok = WriteJson(ResourceFile(ctx, "Data/Sketch/Patterns", ".json"),
                 {{"arrTextures", patternIcons}, {"arrPatternTextures", patternTextures}}) &&
       ok;
  ok = WriteJson(ResourceFile(ctx, "Data/Sketch/Stamps", ".json"),
                 {{"arrIconTextures", stickerIcons}, {"arrStampTextures", stickerTextures}}) &&
       ok;
  for (const auto& brush : (*brushes)["brushes"]) {
    // A bad brush is skipped and fails the build at the end, while the remaining brushes are still
    // checked.
    if (!ValidateBrush(brush, brushFile)) {
      ok = false;
      continue;
    }
    ok = WriteJson(ResourceFile(ctx, "Data/Brush/" + brush["name"].get<std::string>(), ".json"), brush) && ok;
  }
  if (!ok) return false;
  Json paletteJson;
  paletteJson["arrColors"] = (*config)["palette"];
  paletteJson["sprIcon"] = "Sketch/UI/rainbow_swatch";
  return WriteJson(palette, paletteJson);
}

}  // namespace tulvi::content
