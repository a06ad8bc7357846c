#pragma once
// Image4Button: four picture buttons of which one is chosen; the chosen one shows its dim and check marks.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class Image4Button : public PopupBase {
 public:
  struct ImageButton {
    engine::Ref<common::UIButton> button;
    engine::Ref<engine::Image> dim;
    engine::Ref<engine::Image> check;
  };

  std::vector<ImageButton> imageButtons;
  // Called with the index of the button chosen (may be empty).
  std::function<void(int)> onClickButton;

  // Marks button index as chosen (dim and check shown there only), then onClickButton(index).
  void OnClickImageButton(int index);
  void Check(int mapIndex) { OnClickImageButton(mapIndex); }
  void SetExitButton(PopupCallback callback) override;

 protected:
  void Start() override;
};

}  // namespace tulvi::game::popup
