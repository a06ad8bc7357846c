#pragma once
// Composes one spot-the-difference picture: a backdrop, nine difference slots and many props that are
// the same on both sides, spread over the meadow at several depths without touching each other.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/tool/art/prop_library.h"
#include "content/tool/core/image.h"
#include "content/tool/core/rng.h"

namespace tulvi::content {

inline constexpr int STAGE_PICTURE_WIDTH = 620;
inline constexpr int STAGE_PICTURE_HEIGHT = 520;
// Every difference is at least this many pixels on each side, in both of its looks.
inline constexpr int MIN_DIFFERENCE_SIDE = 72;

struct StageSprite {
  std::string name;
  Image image;   // cropped to its opaque pixels (and the ground shadow)
  int side = 0;  // the shorter side of the prop itself, without its shadow
};

struct StageLayer {
  std::string name, sprite;
  double cx, cy;  // centre in picture pixels, y down
  int w, h;
};

struct StageTemplate {
  std::string asset;
  std::vector<StageLayer> layers;  // back to front; "bg" first
};

class StageComposer {
 public:
  explicit StageComposer(const PropLibrary& props) : _props(props) {}

  // Nine slots from `slotProps` (swaps take a partner of the same set), `sceneryCount` unchanged props
  // from `slotProps` then `sceneryProps`, no prop twice. nullopt when they do not fit.
  std::optional<StageTemplate> Compose(const std::string& asset, const std::vector<PropRef>& slotProps,
                                       const std::vector<PropRef>& sceneryProps,
                                       const std::vector<std::string>& backdrops, int sceneryCount,
                                       Rng rng);

  const std::map<std::string, StageSprite>& Sprites() const { return _sprites; }

 private:
  struct Placed;
  enum class EKind { Recolour, Vanish, Add, Swap, Mirror };
  enum class ELook { Plain, Recoloured, Mirrored };

  const StageSprite* Sprite(const PropRef& prop, int size, ELook look, int minSide);
  // The prop's sprite at the size its depth asks for, grown until it is at least `minSide`.
  const StageSprite* SpriteAt(const PropRef& prop, double depth, ELook look, int minSide);
  const StageSprite& Backdrop(const std::string& variant);
  bool Colourful(const PropRef& prop);
  bool Lopsided(const PropRef& prop);
  bool Suits(const PropRef& prop, EKind kind);
  bool ChangesEnough(const StageSprite& a, const StageSprite& b);
  // Its looks at a depth (0 back, 1 front); empty when the prop cannot be made big enough there.
  using Looks = std::function<std::vector<const StageSprite*>(double depth)>;
  std::optional<Placed> Place(const Looks& looks, bool flies, const std::vector<Placed>& taken, bool spread,
                              Rng& rng);
  std::optional<StageTemplate> TryCompose(const std::string& asset, const std::vector<PropRef>& slotProps,
                                          const std::vector<PropRef>& sceneryProps,
                                          const std::string& backdrop, int sceneryCount, Rng& rng);

  const PropLibrary& _props;
  std::map<std::string, StageSprite> _sprites;
  std::map<std::string, bool> _colourful, _lopsided, _changes;
};

}  // namespace tulvi::content
