#pragma once
// The interface pictures as SVG, drawn in the shared style: warm colours, thick dark outline (OUTLINE).
#include <string>
#include <vector>

namespace tulvi::content {

inline constexpr const char* OUTLINE = "#4A2E1F";

struct UiPicture {
  std::string resource;  // resource path without extension
  std::string svg;       // complete SVG document
  int width, height;
  int border = 0;  // nine-slice border in texels on every side (0: a plain sprite)
};

// Every picture of the interface, in a fixed order.
std::vector<UiPicture> UiPictures();
// A document of the given view box whose content inherits the outline style.
std::string UiSvg(int w, int h, const std::string& body);

}  // namespace tulvi::content
