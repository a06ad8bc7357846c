/*
 * Shows a picture with its row of stars and finds where the next star belongs. The stars' own full
 * state is the only record kept here, so the target moves on as soon as one is filled.
 */
#include "game/menu/sub_category_icon.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "game/menu/category_star.h"

namespace tulvi::game::menu {

void SubCategoryIcon::SetSubCategoryUI(engine::SpritePtr icon, int starCount) {
  if (engine::Image* image = imgIcon.Get()) image->SetSprite(std::move(icon));
  for (size_t i = 0; i < categoryStars.size(); ++i) {
    // With starCount 2, stars 0 and 1 become full and star 2 is emptied.
    if (CategoryStar* star = categoryStars[i].Get()) star->SetStarImage(static_cast<int>(i) < starCount);
  }
}

CategoryStar* SubCategoryIcon::GetTargetStar() const {
  for (const auto& ref : categoryStars) {
    CategoryStar* star = ref.Get();
    if (star && !star->IsFull()) return star;
  }
  return nullptr;
}

engine::Vector3 SubCategoryIcon::GetTargetPosition() const {
  if (CategoryStar* star = GetTargetStar()) return star->GetTransform()->Position();
  if (engine::Image* image = imgIcon.Get()) return image->GetTransform()->Position();
  return GetTransform()->Position();
}

}  // namespace tulvi::game::menu
