/*
 * Fills one icon with the values its screen passes in, skipping parts whose reference is unset.
 * The medal's sprite and its visibility are set separately, so the sprite can be in place before
 * the medal is shown.
 */
#include "game/menu/category_icon.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tulvi::game::menu {

void CategoryIcon::Awake() {
  MedalImage();
}

// Finds the image on first need and keeps it, so SetMedal does not depend on Awake having run; a
// failed lookup is tried again at the next call.
engine::Image* CategoryIcon::MedalImage() {
  if (!_imgMedal.Get()) {
    if (engine::GameObject* medal = objMedal.Get()) _imgMedal = medal->GetComponent<engine::Image>();
  }
  return _imgMedal.Get();
}

void CategoryIcon::SetCategoryUI(engine::SpritePtr icon, const std::string& title, bool hasMedal,
                                 engine::SpritePtr sprMedal) {
  if (engine::Image* image = imgIcon.Get()) image->SetSprite(std::move(icon));
  if (engine::Text* text = iconTitle.Get()) text->SetText(title);
  SetMedalState(hasMedal);
  SetMedal(std::move(sprMedal));
}

void CategoryIcon::SetMedal(engine::SpritePtr sprMedal) {
  if (engine::Image* medal = MedalImage()) medal->SetSprite(std::move(sprMedal));
}

void CategoryIcon::SetMedalState(bool active) {
  if (engine::GameObject* medal = objMedal.Get()) medal->SetActive(active);
}

}  // namespace tulvi::game::menu
