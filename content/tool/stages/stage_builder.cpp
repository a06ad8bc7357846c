#include "content/tool/stages/stage_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/tool/art/art_io.h"
#include "content/tool/art/prop_library.h"
#include "content/tool/core/files.h"
#include "content/tool/core/parallel.h"
#include "content/tool/core/png_io.h"
#include "content/tool/core/rng.h"

namespace tulvi::content {

namespace fs = std::filesystem;

namespace {

constexpr int W = STAGE_PICTURE_WIDTH, H = STAGE_PICTURE_HEIGHT;
constexpr int MIN_SIDE = 56;  // every difference at least this many pixels on its shorter side
constexpr int SIZES[] = {96, 104, 112, 124, 136};
constexpr int SHADOW_ROWS = 6;  // rows of ground shadow below a standing prop
constexpr int SKY_LIFT = 14;    // a flying prop hovers this far above its row

// The picture is a meadow seen from the front: three rows of things standing on the ground, smaller
// towards the back; things that fly keep to the back row, up against the sky. Each row's feet line
// and prop sizes keep the rows from overlapping.
struct Row {
  int feet;
  int sizes[2];
};
constexpr Row ROWS[3] = {{214, {96, 104}}, {358, {112, 124}}, {516, {124, 136}}};
// The backdrop's hills moved up so the ground reaches behind the back row.
constexpr int HORIZON = -400;

const char* FOLDER = "wrongpicture";

struct Sprite {
  std::string name;
  Image image;  // cropped to its opaque pixels (and the ground shadow)
  bool flies = false;
};

struct Layer {
  std::string name, sprite;
  double cx, cy;  // centre in picture pixels, y down
  int w, h;
};

struct Template {
  std::string asset;
  std::vector<Layer> layers;
};

enum class EKind { Replace, Recolour, Vanish, Add };

class Composer {
 public:
  Composer(const PropLibrary& props) : _props(props) {}

  // The prop at one of the sizes (or larger, to stay findable), cropped; nullptr when it cannot be
  // made at least MIN_SIDE on its shorter side inside a stage cell.
  const Sprite* PropSprite(const PropRef& prop, int size, int maxSize, float hue) {
    for (int s : SIZES) {
      if (s < size || s > maxSize) continue;
      const std::string name = "WP_" + std::string(CATEGORY_NAMES[prop.category]) + "_" + prop.name + "_" +
                               std::to_string(s) +
                               (hue != 0 ? "_h" + std::to_string(std::lround(hue * 100)) : "");
      if (auto it = _sprites.find(name); it != _sprites.end())
        return it->second.image.Empty() ? nullptr : &it->second;
      auto full = _props.Render(prop, s);
      Sprite sprite{name, {}, Flies(prop)};
      int x, y, w, h;
      if (full && full->OpaqueBounds(x, y, w, h) && std::min(w, h) >= MIN_SIDE) {
        sprite.image = full->Crop(x, y, w, h);
        if (hue != 0) sprite.image = HueShift(sprite.image, hue);
        if (!sprite.flies) sprite.image = WithGroundShadow(sprite.image, SHADOW_ROWS);
      }
      auto& stored = _sprites[name] = std::move(sprite);
      if (!stored.image.Empty()) return &stored;
    }
    return nullptr;
  }

  bool Colourful(const PropRef& prop) {
    auto it = _colourful.find(prop.file.string());
    if (it != _colourful.end()) return it->second;
    auto img = _props.Render(prop, 96);
    return _colourful[prop.file.string()] = img && ColourfulShare(*img) > 0.45f;
  }

  const Sprite& Backdrop(const std::string& variant) {
    const std::string name = "WP_bg_" + variant;
    auto it = _sprites.find(name);
    if (it == _sprites.end()) {
      auto img = _props.Backdrop(variant, W, H, HORIZON);
      it = _sprites.emplace(name, Sprite{name, img ? *img : Image()}).first;
    }
    return it->second;
  }

  // One template: a backdrop and nine differences, one per cell of a 3 × 3 grid (three columns on each
  // row of the meadow), so none overlap.
  std::optional<Template> Compose(const std::string& asset, const std::vector<PropRef>& pool,
                                  const std::vector<std::string>& backdrops, Rng rng) {
    Template t{asset, {}};
    const Sprite& bg = Backdrop(backdrops[rng.Range(0, static_cast<int>(backdrops.size()) - 1)]);
    if (bg.image.Empty()) return std::nullopt;
    t.layers.push_back({"bg", bg.name, W / 2.0, H / 2.0, W, H});

    std::vector<int> cells = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    rng.Shuffle(cells);
    std::vector<EKind> kinds = {EKind::Replace,  EKind::Replace,  EKind::Replace,
                                EKind::Recolour, EKind::Recolour, EKind::Vanish,
                                EKind::Vanish,   EKind::Add,      EKind::Add};
    rng.Shuffle(kinds);
    std::vector<size_t> order(pool.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    rng.Shuffle(order);
    size_t next = 0;
    auto take = [&]() -> const PropRef& { return pool[order[next++ % order.size()]]; };

    const double cw = W / 3.0;
    for (int n = 0; n < 9; ++n) {
      const int cell = cells[n];
      EKind kind = kinds[n];
      const Row& row = ROWS[cell / 3];
      const int size = row.sizes[rng.Range(0, 1)], maxSize = row.sizes[1];
      auto fits = [&](const PropRef& p) { return cell / 3 == 0 || !Flies(p); };
      const Sprite* a = nullptr;
      const PropRef* propA = nullptr;
      for (int tries = 0; tries < 40 && !a; ++tries) {
        propA = &take();
        if (!fits(*propA) || (kind == EKind::Recolour && !Colourful(*propA))) continue;
        a = PropSprite(*propA, size, maxSize, 0);
      }
      if (!a) return std::nullopt;
      const Sprite* b = nullptr;
      if (kind == EKind::Recolour) b = PropSprite(*propA, size, maxSize, rng.Range(0, 1) ? 0.5f : 0.33f);
      if (kind == EKind::Replace || (kind == EKind::Recolour && !b)) {
        kind = EKind::Replace;
        for (int tries = 0; tries < 40 && !b; ++tries) {
          const PropRef& p = take();
          if (p.file != propA->file && fits(p)) b = PropSprite(p, size, maxSize, 0);
        }
        if (!b) return std::nullopt;
      }
      const int w = std::max(a->image.Width(), b ? b->image.Width() : 0);
      const int jitter = rng.Range(0, 3);
      const double x0 = (cell % 3) * cw, pad = 6;
      const double cx = rng.Range(x0 + pad + w / 2.0, std::max(x0 + pad + w / 2.0, x0 + cw - pad - w / 2.0));
      // Feet on the row's line, a little jitter so the row does not look lined up on a shelf.
      auto add = [&](const char* prefix, const Sprite* s) {
        const double feet = row.feet - 2 - jitter - (s->flies ? SKY_LIFT : 0),
                     cy = std::floor(feet - s->image.Height() / 2.0);
        t.layers.push_back({std::string(prefix) + "_" + std::to_string(n), s->name, std::round(cx), cy,
                            s->image.Width(), s->image.Height()});
      };
      if (kind != EKind::Add) add("target", a);
      if (kind == EKind::Replace || kind == EKind::Recolour) add("wrong", b);
      if (kind == EKind::Add) add("wrong", a);
    }
    return t;
  }

  const std::map<std::string, Sprite>& Sprites() const { return _sprites; }

 private:
  const PropLibrary& _props;
  std::map<std::string, Sprite> _sprites;
  std::map<std::string, bool> _colourful;
};

Json TemplateJson(const Template& t) {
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

// Both pictures with every difference shown, the differences outlined, for the contact sheet.
Image Preview(const Template& t, const std::map<std::string, Sprite>& sprites) {
  Image out(W * 2 + 20, H, {255, 255, 255, 255});
  for (int side = 0; side < 2; ++side) {
    Image pic(W, H);
    for (const auto& l : t.layers) {
      const bool wrong = l.name.rfind("wrong", 0) == 0, target = l.name.rfind("target", 0) == 0;
      if (side == 0 && wrong) continue;
      if (side == 1 && target) continue;  // every difference is active in the preview
      pic.Draw(sprites.at(l.sprite).image, static_cast<int>(l.cx - l.w / 2.0),
               static_cast<int>(l.cy - l.h / 2.0));
    }
    for (const auto& l : t.layers) {
      if (l.name == "bg") continue;
      const int x0 = static_cast<int>(l.cx - l.w / 2.0), y0 = static_cast<int>(l.cy - l.h / 2.0);
      for (int k = 0; k < 3; ++k) {
        for (int x = x0; x < x0 + l.w; ++x) {
          for (int y : {y0 + k, y0 + l.h - 1 - k}) {
            if (x >= 0 && x < W && y >= 0 && y < H) pic.At(x, y) = {230, 40, 60, 255};
          }
        }
        for (int y = y0; y < y0 + l.h; ++y) {
          for (int x : {x0 + k, x0 + l.w - 1 - k}) {
            if (x >= 0 && x < W && y >= 0 && y < H) pic.At(x, y) = {230, 40, 60, 255};
          }
        }
      }
    }
    out.Draw(pic, side * (W + 20), 0);
  }
  return out;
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

  Composer composer(props);
  std::vector<Template> templates;
  Json singleData = Json::array();
  const auto counts = SuccessCounts();
  for (int c = 0; c < 6; ++c) {
    Json files = Json::array();
    for (int s = 0; s < STAGES_PER_CATEGORY; ++s) {
      char asset[64];
      std::snprintf(asset, sizeof asset, "WrongPic_%s_%02d", CATEGORY_NAMES[c], s);
      auto t = composer.Compose(asset, props.Category(c), props.BackdropsFor(c), Rng::For(ctx.seed, asset));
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
    auto t = composer.Compose(asset, everything, props.BackdropNames(), Rng::For(ctx.seed, asset));
    if (!t) return Fail(ctx.sourceDir / "art" / "props", std::string("cannot compose ") + asset);
    templates.push_back(*t);
    vsFiles.push_back(asset);
  }

  // Every sprite and template is written again below; dropping the folders first keeps sprites that
  // no template uses any more out of the bundle.
  std::error_code ec;
  for (const char* sub : {"sprites", "templates"}) fs::remove_all(ctx.bundleStageDir / FOLDER / sub, ec);
  std::vector<const Sprite*> sprites;
  for (const auto& [name, s] : composer.Sprites()) {
    if (!s.image.Empty()) sprites.push_back(&s);
  }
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
  // Contact-sheet previews: the first and a late stage of every category, and the first versus picture.
  std::vector<size_t> previews;
  for (int c = 0; c < 6; ++c)
    previews.push_back(static_cast<size_t>(c * STAGES_PER_CATEGORY + (c % 2 ? 11 : 0)));
  previews.push_back(6 * STAGES_PER_CATEGORY);
  ok = ParallelFor(previews.size(),
                   [&](size_t i) {
                     const Template& t = templates[previews[i]];
                     return WritePng(ctx.workDir / "contact" / "stages" / (t.asset + ".png"),
                                     Preview(t, composer.Sprites()).Resized(W, H / 2));
                   }) &&
       ok;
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
