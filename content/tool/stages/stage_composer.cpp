/*
 * Lays out a picture by trial and error: a random backdrop, then in up to 24 tries nine difference
 * slots followed by the unchanged props, each put at a random free spot. A slot asks for sprites
 * at the size its depth calls for, and its box is made large enough for both looks. Sprites, prop
 * measurements and comparisons of looks are cached in the composer and carry over between tries
 * and pictures. Placed props point into the sprite cache, so its entries must stay put while a
 * picture is composed.
 */
#include "content/tool/stages/stage_composer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace tulvi::content {

namespace {

constexpr int W = STAGE_PICTURE_WIDTH, H = STAGE_PICTURE_HEIGHT;
// Prop sizes (the square an SVG is drawn into); few of them, so pictures share their sprites.
constexpr int SIZES[] = {64, 72, 80, 88, 100, 112, 124, 140, 156, 172};
constexpr int SCENERY_MIN_SIDE = 40;
constexpr uint8_t SOLID = 96;  // alpha of the prop itself, not of its soft edge or shadow
constexpr int SHADOW_ROWS = 6;
// The ground seen from the front: feet from the hills at the back down to the bottom edge, props drawn
// at NEAR_SIZE at the front and FAR_SIZE at the back. What flies keeps to the sky above SKY_BOTTOM.
constexpr double FEET_BACK = 150, FEET_FRONT = H - 4;
constexpr double FAR_SIZE = 68, NEAR_SIZE = 140;
constexpr int SKY_TOP = 6, SKY_BOTTOM = 150;
constexpr int EDGE = 8, GAP = 4;  // clear of the picture frame; between boxes
// The backdrop's ground moved up for room; the mountains and the town moved back down behind the
// hills so their tops stay inside the picture. No sun (a sun prop may fly there), and nothing on the
// ground that a child could take for a difference.
constexpr int HORIZON = -420, SKYLINE = 220;
// The list of kinds in TryCompose is indexed by slot number, so it must hold at least this many
// entries.
constexpr int SLOTS = 9;
constexpr int TRIES = 24;

struct Box {
  int x0, y0, x1, y1;
  bool Touches(const Box& o) const {
    // The gap is counted between edges: with x1 at 100, a neighbour starting at 103 still touches
    // and one starting at 104 does not.
    return x0 < o.x1 + GAP && o.x0 < x1 + GAP && y0 < o.y1 + GAP && o.y0 < y1 + GAP;
  }
  double Cx() const { return (x0 + x1) / 2.0; }
  double Cy() const { return (y0 + y1) / 2.0; }
};

// The size for a depth (0 back, 1 front), and the one above a size (0 after the largest).
int SizeFor(double depth) {
  // Depth 0.5 wants 104, and 100 is the first size to reach it with the 6 of slack. Depth 1 gets
  // 140, so 156 and 172 are reached only by growing a sprite with NextSize.
  const double want = FAR_SIZE + (NEAR_SIZE - FAR_SIZE) * depth;
  for (int size : SIZES) {
    if (size + 6 >= want) return size;
  }
  return SIZES[std::size(SIZES) - 1];
}

int NextSize(int size) {
  for (int s : SIZES) {
    if (s > size) return s;
  }
  return 0;
}

// How much of the prop changes when it is turned left to right.
double MirrorChange(const Image& img) {
  size_t opaque = 0, changed = 0;
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      const Rgba a = img.At(x, y), b = img.At(img.Width() - 1 - x, y);
      if (a.a < 128 && b.a < 128) continue;
      ++opaque;
      const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
      if (d > 120) ++changed;
    }
  }
  return opaque ? static_cast<double>(changed) / opaque : 0;
}

// Whether the two looks of a difference, centred and standing on one line, differ over a patch at
// least MIN_DIFFERENCE_SIDE on each side and over a good share of it.
bool ChangeShows(const Image& a, const Image& b) {
  // Both looks are drawn over the same flat grey, so a pixel that one look covers and the other
  // leaves bare counts as changed unless its colour is close to that grey. An empty look leaves
  // pure grey, which is how a vanishing or added prop is tested.
  const int w = std::max(a.Width(), b.Width()), h = std::max(a.Height(), b.Height());
  Image pa(w, h, {128, 128, 128, 255}), pb(w, h, {128, 128, 128, 255});
  pa.Draw(a, (w - a.Width()) / 2, h - a.Height());
  pb.Draw(b, (w - b.Width()) / 2, h - b.Height());
  int count = 0, x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgba p = pa.At(x, y), q = pb.At(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 90) continue;
      ++count;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  // With a side of 72 this asks for 1728 changed pixels within a box of at least 74 by 74. The box
  // alone would let a few stray pixels in opposite corners pass; the count alone would let a long
  // thin strip pass.
  const int side = MIN_DIFFERENCE_SIDE;
  return count >= side * side / 3 && x1 - x0 + 1 >= side + 2 && y1 - y0 + 1 >= side + 2;
}

const StageSprite NOTHING{"", {}, 0};  // the look of a prop that is not there

}  // namespace

// Names and looks run in step: looks[i] becomes the layer called names[i]. Place leaves the names
// empty and TryCompose fills them in before the entry joins the list.
struct StageComposer::Placed {
  Box box;
  std::vector<const StageSprite*> looks;
  std::vector<std::string> names;  // layer name of each look
  bool flies = false;
};

const StageSprite* StageComposer::Sprite(const PropRef& prop, int size, ELook look, int minSide) {
  const char* suffix = look == ELook::Recoloured ? "_h50" : look == ELook::Mirrored ? "_m" : "";
  // The name is the cache key and holds set, prop, size and look. The minimum side is not in it
  // but checked afresh on return: one cached sprite may do for scenery at 40 and be refused for a
  // difference at 72.
  const std::string name = "WP_" + SetName(prop) + "_" + prop.name + "_" + std::to_string(size) + suffix;
  auto it = _sprites.find(name);
  if (it == _sprites.end()) {
    StageSprite sprite{name, {}, 0};
    auto full = _props.Render(prop, size);
    int x, y, w, h, sx, sy, sw, sh;
    // The crop follows the wider bounds, soft edge included, while the side is measured on solid
    // pixels alone, so a faint halo cannot make a prop count as big enough.
    if (full && full->OpaqueBounds(x, y, w, h) && full->OpaqueBounds(sx, sy, sw, sh, SOLID)) {
      sprite.image = full->Crop(x, y, w, h);
      sprite.side = std::min(sw, sh);
      if (look == ELook::Recoloured) sprite.image = HueShift(sprite.image, 0.5f);
      if (look == ELook::Mirrored) sprite.image = sprite.image.Mirrored();
      // The shadow goes on last, so recolouring does not tint it and the measured side leaves it
      // out.
      if (!Flies(prop)) sprite.image = WithGroundShadow(sprite.image, SHADOW_ROWS);
    }
    // A failed render is stored too, as an empty image, so it is not tried again. Pointers handed
    // out stay valid because inserting into a std::map does not move its entries.
    it = _sprites.emplace(name, std::move(sprite)).first;
  }
  return !it->second.image.Empty() && it->second.side >= minSide ? &it->second : nullptr;
}

const StageSprite* StageComposer::SpriteAt(const PropRef& prop, double depth, ELook look, int minSide) {
  for (int size = SizeFor(depth); size > 0; size = NextSize(size)) {
    if (const StageSprite* s = Sprite(prop, size, look, minSide)) return s;
  }
  return nullptr;
}

const StageSprite& StageComposer::Backdrop(const std::string& variant) {
  const std::string name = "WP_bg_" + variant;
  auto it = _sprites.find(name);
  if (it == _sprites.end()) {
    auto img = _props.Backdrop(variant, W, H, HORIZON,
                               {{"SKYLINE", std::to_string(SKYLINE)},
                                {"SUN", "none"},
                                {"HOUSE", "none"},
                                {"FENCE", "none"},
                                {"ROAD", "none"},
                                {"FLOWERS", "none"}});
    it = _sprites.emplace(name, StageSprite{name, img ? *img : Image(), H}).first;
  }
  return it->second;
}

bool StageComposer::Colourful(const PropRef& prop) {
  auto it = _colourful.find(prop.file.string());
  if (it != _colourful.end()) return it->second;
  auto img = _props.Render(prop, 96);
  return _colourful[prop.file.string()] = img && ColourfulShare(*img) > 0.45f;
}

bool StageComposer::Lopsided(const PropRef& prop) {
  auto it = _lopsided.find(prop.file.string());
  if (it != _lopsided.end()) return it->second;
  auto img = _props.Render(prop, 96);
  int x, y, w, h;
  // Cropping first puts the mirror axis through the middle of the prop; otherwise a symmetrical
  // prop drawn off-centre in its square could pass for lopsided.
  const bool lopsided = img && img->OpaqueBounds(x, y, w, h) && MirrorChange(img->Crop(x, y, w, h)) > 0.3;
  return _lopsided[prop.file.string()] = lopsided;
}

bool StageComposer::ChangesEnough(const StageSprite& a, const StageSprite& b) {
  const std::string key = a.name + " " + b.name;
  auto it = _changes.find(key);
  if (it != _changes.end()) return it->second;
  return _changes[key] = ChangeShows(a.image, b.image);
}

bool StageComposer::Suits(const PropRef& prop, EKind kind) {
  if (kind == EKind::Recolour) return Colourful(prop);
  if (kind == EKind::Mirror) return Lopsided(prop);
  return true;
}

std::optional<StageComposer::Placed> StageComposer::Place(const Looks& looks, bool flies,
                                                          const std::vector<Placed>& taken, bool spread,
                                                          Rng& rng) {
  std::optional<Placed> best;
  double bestRoom = -1;
  int found = 0;
  // With spread, up to 16 free spots are collected and the one farthest from its nearest neighbour
  // wins; without it the first free spot is taken. The 600 draws bound the search in a crowded
  // picture, and a single find is still good enough.
  for (int attempt = 0; attempt < 600 && found < (spread ? 16 : 1); ++attempt) {
    const double feet = rng.Range(FEET_BACK, FEET_FRONT);
    // Feet at 333 are halfway down the ground: (333 - 150) / 366 gives 0.5 and so a first size of
    // 100. Flyers draw their depth separately from their height in the sky.
    const double depth = flies ? rng.Range(0.1, 0.4) : (feet - FEET_BACK) / (FEET_FRONT - FEET_BACK);
    const auto sprites = looks(depth);
    if (sprites.empty()) return std::nullopt;
    int w = 0, h = 0;
    for (const StageSprite* s : sprites) {
      w = std::max(w, s->image.Width());
      h = std::max(h, s->image.Height());
    }
    // Anything wider than 604 fits nowhere, and the range for x0 below would be upside down.
    if (w > W - 2 * EDGE) return std::nullopt;
    if (flies && SKY_TOP + h > SKY_BOTTOM) continue;
    const int bottom = flies ? rng.Range(SKY_TOP + h, SKY_BOTTOM) : static_cast<int>(feet);
    if (bottom - h < EDGE) continue;
    const int x0 = rng.Range(EDGE, W - EDGE - w);
    const Box box{x0, bottom - h, x0 + w, bottom};
    if (std::any_of(taken.begin(), taken.end(), [&](const Placed& p) { return p.box.Touches(box); })) continue;
    ++found;
    double room = 1e9;
    for (const Placed& p : taken) room = std::min(room, std::hypot(p.box.Cx() - box.Cx(), p.box.Cy() - box.Cy()));
    if (room > bestRoom) {
      bestRoom = room;
      best = Placed{box, sprites, {}, flies};
    }
  }
  return best;
}

std::optional<StageTemplate> StageComposer::TryCompose(const std::string& asset,
                                                       const std::vector<PropRef>& slotProps,
                                                       const std::vector<PropRef>& sceneryProps,
                                                       const std::string& backdrop, int sceneryCount,
                                                       Rng& rng) {
  const StageSprite& bg = Backdrop(backdrop);
  if (bg.image.Empty()) return std::nullopt;
  std::vector<PropRef> slotOrder = slotProps, sceneryOrder = sceneryProps;
  rng.Shuffle(slotOrder);
  rng.Shuffle(sceneryOrder);
  // These point into the two shuffled copies, which must not change from here on. Slot props come
  // first, so slots and scenery alike turn to the scenery props only when the earlier ones do not
  // serve.
  std::vector<const PropRef*> candidates;
  for (const auto& p : slotOrder) candidates.push_back(&p);
  for (const auto& p : sceneryOrder) candidates.push_back(&p);
  std::vector<EKind> kinds = {EKind::Recolour, EKind::Recolour, EKind::Vanish, EKind::Vanish, EKind::Add,
                              EKind::Add,      EKind::Swap,     EKind::Swap,   EKind::Mirror};
  rng.Shuffle(kinds);

  std::set<std::string> used;
  std::vector<Placed> placed;
  auto plain = [this](const PropRef& p, int minSide) {
    return [this, &p, minSide](double depth) {
      const StageSprite* s = SpriteAt(p, depth, ELook::Plain, minSide);
      return s ? std::vector<const StageSprite*>{s} : std::vector<const StageSprite*>{};
    };
  };
  for (int n = 0; n < SLOTS; ++n) {
    const std::string num = std::to_string(n);
    std::optional<Placed> slot;
    // When no prop suits the kind drawn for this slot, or none fits, the slot falls back to a prop
    // that vanishes, which needs neither a second look nor a partner.
    for (EKind kind : {kinds[static_cast<size_t>(n)], EKind::Vanish}) {
      for (const PropRef* p : candidates) {
        if (slot) break;
        if (used.count(p->file.string()) || !Suits(*p, kind)) continue;
        const PropRef* partner = nullptr;
        if (kind == EKind::Swap) {
          for (const PropRef* q : candidates) {
            if (q != p && q->category == p->category && Flies(*q) == Flies(*p) && !used.count(q->file.string())) {
              partner = q;
              break;
            }
          }
          if (!partner) continue;
        }
        const ELook second = kind == EKind::Recolour ? ELook::Recoloured : ELook::Mirrored;
        // Both looks at one size, the smallest from the depth's on at which each is big enough and
        // the change between them shows.
        Looks looks = [&](double depth) -> std::vector<const StageSprite*> {
          for (int size = SizeFor(depth); size > 0; size = NextSize(size)) {
            const StageSprite* a = Sprite(*p, size, ELook::Plain, MIN_DIFFERENCE_SIDE);
            if (!a) continue;
            if (kind == EKind::Vanish || kind == EKind::Add) {
              if (ChangesEnough(*a, NOTHING)) return {a};
              continue;
            }
            const StageSprite* b = partner ? Sprite(*partner, size, ELook::Plain, MIN_DIFFERENCE_SIDE)
                                           : Sprite(*p, size, second, MIN_DIFFERENCE_SIDE);
            if (b && ChangesEnough(*a, *b)) return {a, b};
          }
          return {};
        };
        slot = Place(looks, Flies(*p), placed, true, rng);
        if (!slot) continue;
        // Props are marked as used only once the slot has a place, so one that failed here can
        // still serve another slot or the scenery.
        used.insert(p->file.string());
        if (partner) used.insert(partner->file.string());
        if (kind == EKind::Add)
          slot->names = {"wrong_" + num};
        else if (kind == EKind::Vanish)
          slot->names = {"target_" + num};
        else
          slot->names = {"target_" + num, "wrong_" + num};
      }
      if (slot) break;
    }
    if (!slot) return std::nullopt;
    placed.push_back(*slot);
  }
  int scenery = 0;
  for (const PropRef* p : candidates) {
    if (scenery >= sceneryCount) break;
    if (used.count(p->file.string())) continue;
    auto spot = Place(plain(*p, SCENERY_MIN_SIDE), Flies(*p), placed, false, rng);
    if (!spot) continue;
    used.insert(p->file.string());
    spot->names = {p->name};
    placed.push_back(*spot);
    ++scenery;
  }
  if (scenery < sceneryCount) return std::nullopt;

  // The sky first, then back to front.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (a.flies != b.flies) return a.flies;
    return a.box.y1 < b.box.y1;
  });
  StageTemplate t{asset, {{"bg", bg.name, W / 2.0, H / 2.0, W, H}}};
  for (const Placed& p : placed) {
    for (size_t i = 0; i < p.looks.size(); ++i) {
      const Image& img = p.looks[i]->image;
      // Every look centred on the slot, its feet on the slot's bottom.
      const double cx = p.box.Cx(), cy = p.box.y1 - img.Height() / 2.0;
      // Rounding the left edge down keeps sprites on whole pixels: in a box from 10 to 111 a look
      // 90 wide would start at 15.5; it starts at 15 and its centre becomes 60.
      t.layers.push_back({p.names[i], p.looks[i]->name, std::floor(cx - img.Width() / 2.0) + img.Width() / 2.0,
                          cy, img.Width(), img.Height()});
    }
  }
  return t;
}

std::optional<StageTemplate> StageComposer::Compose(const std::string& asset,
                                                    const std::vector<PropRef>& slotProps,
                                                    const std::vector<PropRef>& sceneryProps,
                                                    const std::vector<std::string>& backdrops,
                                                    int sceneryCount, Rng rng) {
  // The backdrop is drawn once for all tries, and the list must not be empty.
  const std::string& backdrop = backdrops[static_cast<size_t>(rng.Range(0, static_cast<int>(backdrops.size()) - 1))];
  for (int attempt = 0; attempt < TRIES; ++attempt) {
    // The generator is passed by reference, so each try goes on from where the last one stopped
    // rather than repeating it.
    if (auto t = TryCompose(asset, slotProps, sceneryProps, backdrop, sceneryCount, rng)) return t;
  }
  return std::nullopt;
}

}  // namespace tulvi::content
