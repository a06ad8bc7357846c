#pragma once
// The per-category props (content/art/props/<category>/*.svg) and the outdoor backdrops, rendered on
// demand and cached, shared by the stage, jigsaw, sketchbook and menu steps.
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

struct PropRef {
  int category = 0;
  std::string name;
  std::filesystem::path file;
};

class PropLibrary {
 public:
  // Lists every prop and backdrop source; false (logged) when a category has none or a file is broken.
  bool Load(const BuildContext& ctx);
  const std::vector<PropRef>& Category(int category) const { return _props[category]; }
  // Every source file read, for up-to-date checks.
  std::vector<std::filesystem::path> Inputs() const;

  // The prop drawn into a size × size square. Thread-safe; cached.
  std::optional<Image> Render(const PropRef& prop, int size) const;
  // The backdrop variant at w × h (the art fills the picture, cropping the sides or the top).
  // `horizon` moves the ground up (negative, in 1600 × 960 backdrop units).
  std::optional<Image> Backdrop(const std::string& variant, int width, int height, int horizon = 0) const;
  // Backdrop variants suited to a category.
  const std::vector<std::string>& BackdropsFor(int category) const { return _categoryBackdrops[category]; }
  std::vector<std::string> BackdropNames() const;

 private:
  std::vector<PropRef> _props[6];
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
// The prop (cropped to its opaque pixels) over a soft ground shadow in the outline colour, `rows` pixels
// of it below the prop's feet, so it stands on the ground instead of floating.
Image WithGroundShadow(const Image& prop, int rows);

// Keeps the hue of outlines and pale pixels, turns the rest by `turns` of the colour wheel.
Image HueShift(const Image& image, float turns);
// Share of the opaque pixels that are clearly coloured (a hue shift shows on them).
float ColourfulShare(const Image& image);

}  // namespace tulvi::content
