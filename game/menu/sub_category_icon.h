#pragma once
// SubCategoryIcon: a picture of a sub-category screen; jigsaw pictures carry a row of stars, the first
// ones full. The scroll button on the same object reports taps.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class Image;
}

namespace tulvi::game::menu {

class CategoryStar;

class SubCategoryIcon : public engine::Component {
 public:
  // In display order.
  std::vector<engine::Ref<CategoryStar>> categoryStars;
  engine::Ref<engine::Image> imgIcon;

  // The picture, and the first starCount stars full (all of them when starCount is larger).
  void SetSubCategoryUI(engine::SpritePtr icon, int starCount);
  // The first star that is not full; null when all are.
  CategoryStar* GetTargetStar() const;
  // The world position of that star, or of the picture when every star is full.
  engine::Vector3 GetTargetPosition() const;
};

}  // namespace tulvi::game::menu
