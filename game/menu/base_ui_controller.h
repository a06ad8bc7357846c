#pragma once
// BaseUIController: the common base of the category, sub-category and mode screens. When its object is
// created the back button's completion is bound to OnButtonBack, which opens the main screen directly
// (no transition); screens with another back target override it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/common/game_data.h"

namespace tulvi::game::common {
class UIButton;
}

namespace tulvi::game::menu {

class BaseUIController : public engine::Component {
 public:
  engine::Ref<common::UIButton> btnBack;

  // Opens a scene of the table at once, without a transition.
  static void OpenScene(common::GameData::EScene scene);

 protected:
  void Awake() override;
  // The back button's completion: opens Main.
  virtual void OnButtonBack();
};

}  // namespace tulvi::game::menu
