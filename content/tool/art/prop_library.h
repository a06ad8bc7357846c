#pragma once
// The per-category props (content/art/props/<category>/*.svg), the meadow props that suit every outdoor
// picture (content/art/props/meadow/) and the outdoor backdrops, rendered on demand and cached, shared by
// the stage, jigsaw, sketchbook and menu steps.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "content/tool/build_context.h"
#include "content/tool/core/image.h"
#include "content/tool/core/json_out.h"

namespace tulvi::content {

// Category folder and asset-name spellings by category index.
inline constexpr const char* CATEGORY_FOLDERS[6] = {"habit", "job", "dinosaur", "car", "animal", "season"};
inline constexpr const char* CATEGORY_NAMES[6] = {"Habit", "Job", "Dinosaur", "Car", "Animal", "Season"};

inline constexpr int MEADOW = -1;  // PropRef::category of the meadow props

struct PropRef {
  int category = 0;  // 0..5, or MEADOW
  std::string name;
  std::filesystem::path file;
};

class PropLibrary {
 public:
  // Lists every prop and backdrop source; false (logged) when a category has none or a file is broken.
  bool Load(const BuildContext& ctx);
  const std::vector<PropRef>& Category(int category) const { return _props[category]; }
  // Trees, flowers, small animals, ...: no category of their own.
  const std::vector<PropRef>& Meadow() const { return _meadow; }
  // Every source file read, for up-to-date checks.
  std::vector<std::filesystem::path> Inputs() const;

  // The prop drawn into a size × size square. Thread-safe; cached.
  std::optional<Image> Render(const PropRef& prop, int size) const;
  // The backdrop variant at w × h (the art fills the picture, cropping the sides or the top).
  // `horizon` moves the ground up (negative, in 1600 × 960 backdrop units); `overrides` replace slot
  // values of the variant (features switched off, the skyline moved).
  std::optional<Image> Backdrop(const std::string& variant, int width, int height, int horizon = 0,
                                const std::map<std::string, std::string>& overrides = {}) const;
  // Backdrop variants suited to a category.
  const std::vector<std::string>& BackdropsFor(int category) const { return _categoryBackdrops[category]; }
  std::vector<std::string> BackdropNames() const;

 private:
  std::vector<PropRef> _props[6];
  std::vector<PropRef> _meadow;
  std::map<std::filesystem::path, std::string> _svgText;
  std::string _landscape;
  std::filesystem::path _landscapeFile, _backdropFile;
  Json _backdrops;
  std::vector<std::string> _categoryBackdrops[6];
  mutable std::mutex _mutex;
  mutable std::map<std::pair<std::string, int>, Image> _cache;
};

// Props that fly (kites, planes, clouds, the sun, ...): pictures put them up in the sky, with no shadow.
bool Flies(const PropRef& prop);
// "Habit", ..., or "Meadow": the spelling of the prop's set in asset names.
std::string SetName(const PropRef& prop);
// The prop (cropped to its opaque pixels) over a soft ground shadow in the outline colour, `rows` pixels
// of it below the prop's feet, so it stands on the ground instead of floating.
Image WithGroundShadow(const Image& prop, int rows);

// Keeps the hue of outlines and pale pixels, turns the rest by `turns` of the colour wheel.
Image HueShift(const Image& image, float turns);
// Share of the opaque pixels that are clearly coloured (a hue shift shows on them).
float ColourfulShare(const Image& image);

}  // namespace tulvi::content
