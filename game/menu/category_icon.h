#pragma once
// CategoryIcon: an icon of the category screen: the category's picture, its title and, for
// spot-the-difference, the medal once earned. The scroll button on the same object reports taps.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class GameObject;
class Image;
class Text;
}  // namespace tulvi::engine

namespace tulvi::game::menu {

class CategoryIcon : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objMedal;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> iconTitle;

  // Picture and title; the medal object shows only with hasMedal, and holds sprMedal.
  void SetCategoryUI(engine::SpritePtr icon, const std::string& title, bool hasMedal, engine::SpritePtr sprMedal);
  void SetMedal(engine::SpritePtr sprMedal);
  void SetMedalState(bool active);

 protected:
  void Awake() override;

 private:
  engine::Image* MedalImage();

  engine::Ref<engine::Image> _imgMedal;
};

}  // namespace tulvi::game::menu
