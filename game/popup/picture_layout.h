#pragma once
// The layout shared by the picture popups (Advertisement, Affiliate): the picture at its own pixel size
// and the button across its bottom edge, 20 units up into the picture.
namespace tulvi::engine {
class Image;
class RectTransform;
class Text;
}  // namespace tulvi::engine

namespace tulvi::game::popup {

struct PictureLayout {
  // Button width: label w + 160; button y = -(b * 0.5 + picture h * 0.5 - 20).
  static void Apply(engine::Image* picture, engine::RectTransform* button, engine::Text* label);
};

}  // namespace tulvi::game::popup
