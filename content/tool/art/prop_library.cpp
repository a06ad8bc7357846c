/*
 * Keeps the prop drawings and the landscape template in memory and turns them into images on
 * request. Load fills the maps and sets that the const methods then read, so it must come first;
 * after that only the render cache changes, under a mutex. The free functions work on finished
 * images: they shift hues, measure how much of a picture is colourful and add a ground shadow.
 */
#include "content/tool/art/prop_library.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "content/tool/art/art_io.h"
#include "content/tool/art/svg_template.h"
#include "content/tool/core/files.h"
#include "content/tool/core/svg_raster.h"

namespace tulvi::content {

namespace fs = std::filesystem;

// Call it once per object, since the sets are appended to and not cleared. Most problems only turn
// the result false and loading goes on, so one run can report several; a backdrop file without its
// two sections ends it.
bool PropLibrary::Load(const BuildContext& ctx) {
  bool ok = true;
  // One folder of props: every SVG in it, at least `least` of them.
  auto readSet = [&](const char* folder, int category, std::vector<PropRef>& set, size_t least) {
    const fs::path dir = ctx.sourceDir / "art" / "props" / folder;
    for (const auto& file : ListFiles(dir, ".svg")) {
      std::string text;
      if (!ReadText(file, text)) {
        ok = false;
        continue;
      }
      // Render finds the text again by this same path, taken from the PropRef.
      _svgText[file] = text;
      set.push_back({category, file.stem().string(), file});
    }
    // Unreadable files are not in the set, so 12 files with one unreadable count as 11 and also
    // miss the minimum.
    if (set.size() < least)
      ok = Fail(dir, "needs at least " + std::to_string(least) + " props, has " + std::to_string(set.size()));
  };
  for (int c = 0; c < 6; ++c) readSet(CATEGORY_FOLDERS[c], c, _props[c], 12);
  readSet("meadow", MEADOW, _meadow, 16);
  _landscapeFile = ctx.sourceDir / "art" / "backgrounds" / "landscape.svg";
  _backdropFile = ctx.sourceDir / "art" / "backgrounds" / "backgrounds.json";
  if (!ReadText(_landscapeFile, _landscape)) ok = false;
  auto json = LoadJsonSource(ctx, "art/backgrounds/backgrounds.json");
  if (!json || !json->contains("variants") || !json->contains("categories")) {
    return Fail(_backdropFile, "needs 'variants' and 'categories'");
  }
  _backdrops = *json;
  for (int c = 0; c < 6 && c < static_cast<int>(_backdrops["categories"].size()); ++c) {
    for (const auto& v : _backdrops["categories"][c]) {
      if (!_backdrops["variants"].contains(v.get<std::string>()))
        ok = Fail(_backdropFile, "unknown variant " + v.dump());
      _categoryBackdrops[c].push_back(v.get<std::string>());
    }
  }
  return ok;
}

// Lists the SVGs that were actually read, plus the two background files.
std::vector<fs::path> PropLibrary::Inputs() const {
  std::vector<fs::path> in = {_landscapeFile, _backdropFile};
  for (const auto& [file, text] : _svgText) in.push_back(file);
  return in;
}

std::vector<std::string> PropLibrary::BackdropNames() const {
  std::vector<std::string> names;
  for (auto& [k, v] : _backdrops["variants"].items()) names.push_back(k);
  return names;
}

// Cached by path and size. Failures are not cached, so a broken SVG is tried again on each call.
std::optional<Image> PropLibrary::Render(const PropRef& prop, int size) const {
  const auto key = std::make_pair(prop.file.string(), size);
  {
    std::lock_guard lock(_mutex);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
  }
  auto it = _svgText.find(prop.file);
  if (it == _svgText.end()) return std::nullopt;
  auto image = RasterizeSvg(it->second, prop.file.string(), size, size);
  if (!image) return std::nullopt;
  // The lock is not held while rasterizing, so two threads may draw the same key; emplace keeps
  // the first image and both callers get a result.
  std::lock_guard lock(_mutex);
  _cache.emplace(key, *image);
  return image;
}

std::optional<Image> PropLibrary::Backdrop(const std::string& variant, int width, int height, int horizon,
                                           const std::map<std::string, std::string>& overrides) const {
  if (!_backdrops["variants"].contains(variant)) {
    Fail(_backdropFile, "no backdrop variant " + variant);
    return std::nullopt;
  }
  // Values are layered and the last one wins: defaults, then the variant, then the overrides. Even
  // the horizon argument yields to a HORIZON in either.
  TemplateValues values;
  for (const char* feature : {"SUN", "MOUNTAINS", "SNOWCAP", "TOWN", "ROAD", "FENCE", "HOUSE", "FLOWERS", "SNOW"}) {
    values[feature] = "none";
  }
  values["HORIZON"] = std::to_string(horizon);
  values["SKYLINE"] = "0";
  // Variant values must be JSON strings; a number here would throw.
  for (auto& [k, v] : _backdrops["variants"][variant].items()) values[k] = v.get<std::string>();
  for (const auto& [k, v] : overrides) values[k] = v;
  auto svg = FillTemplate(_landscape, values, _landscapeFile.string());
  if (!svg) return std::nullopt;
  return RasterizeSvg(*svg, _landscapeFile.string() + " (" + variant + ")", width, height);
}

namespace {
// All three results lie in 0 to 1, with hue as a fraction of a full turn: pure green gives 2 / 6,
// a third. Greys have no hue and get 0.
void ToHsv(const Rgba& p, float& h, float& s, float& v) {
  const float r = p.r / 255.f, g = p.g / 255.f, b = p.b / 255.f;
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  if (d <= 0) {
    h = 0;
    return;
  }
  if (mx == r)
    h = std::fmod((g - b) / d + 6.f, 6.f);
  else if (mx == g)
    h = (b - r) / d + 2.f;
  else
    h = (r - g) / d + 4.f;
  h /= 6.f;
}

Rgba FromHsv(float h, float s, float v, uint8_t a) {
  // Wraps any hue into one turn, so -0.25 becomes 0.75 and callers may add shifts freely.
  h = h - std::floor(h);
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6.f, 2.f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  // A tiny negative hue can round to exactly 1 when wrapped; % 6 then sends it to the first sector
  // instead of the last.
  switch (static_cast<int>(h * 6.f) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  auto q = [m](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f + m, 0.f, 1.f) * 255)); };
  return {q(r), q(g), q(b), a};
}

// Leaves out pale, grey and dark pixels. The brown 4A2E1F has a value of 74 / 255 = 0.29, so
// outlines in it keep their colour in HueShift.
bool Colourful(float s, float v) {
  return s > 0.3f && v > 0.5f;
}
}  // namespace

Image HueShift(const Image& image, float turns) {
  Image out = image;
  for (auto& p : out.Pixels()) {
    if (p.a == 0) continue;
    float h, s, v;
    ToHsv(p, h, s, v);
    if (Colourful(s, v)) p = FromHsv(h + turns, s, v, p.a);
  }
  return out;
}

float ColourfulShare(const Image& image) {
  size_t opaque = 0, coloured = 0;
  for (const auto& p : image.Pixels()) {
    // Faint edge pixels are not counted, though HueShift does recolour them.
    if (p.a < 128) continue;
    ++opaque;
    float h, s, v;
    ToHsv(p, h, s, v);
    if (Colourful(s, v)) ++coloured;
  }
  return opaque ? static_cast<float>(coloured) / opaque : 0.f;
}

// Goes by the SVG's file name without extension, whatever the category; a new airborne prop has to
// be added here.
bool Flies(const PropRef& prop) {
  static const std::set<std::string> flying = {"kite", "plane", "ptero", "rain_cloud", "sun", "snowflake",
                                               "butterfly", "bird", "bee", "balloon", "cloud"};
  return flying.count(prop.name) > 0;
}

std::string SetName(const PropRef& prop) {
  return prop.category == MEADOW ? "Meadow" : CATEGORY_NAMES[prop.category];
}

// Adds `rows` pixels below the prop. For a 100 by 100 prop and 10 rows the ellipse spans x 8 to 92
// and y 90 to 110, centred on the prop's bottom edge.
Image WithGroundShadow(const Image& prop, int rows) {
  Image out(prop.Width(), prop.Height() + rows);
  const double rx = prop.Width() * 0.42, ry = rows;
  const double cx = prop.Width() / 2.0, cy = prop.Height();
  for (int y = std::max(0, prop.Height() - rows); y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry, d = dx * dx + dy * dy;
      if (d >= 1) continue;
      const double fade = 1 - d;
      // Alpha falls smoothly from 61 at the centre to 0 at the rim, with 46 where d is 0.5.
      out.At(x, y) = {0x4A, 0x2E, 0x1F, static_cast<uint8_t>(std::lround(255 * 0.24 * fade * (2 - fade)))};
    }
  }
  // Drawn last so that the prop covers the upper half of the shadow.
  out.Draw(prop, 0, 0);
  return out;
}

}  // namespace tulvi::content
