#pragma once
// PopupPuzzleCount: the piece-count chooser, a toggle per count. It opens with the stored count on and
// closes with the count the child turns on, or with None from the close button or the dimmed background.
// Nothing answers until the opening has finished. Main thread.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/jigsaw/puzzle_data.h"

namespace tulvi::engine {
class Button;
class Toggle;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::common {
class UIButton;
}

namespace tulvi::game::jigsaw {

class PopupPuzzleCount : public engine::Component {
 public:
  static constexpr const char* OPEN_SOUND = "eff_object_appear_02";
  static constexpr const char* CLOSE_SOUND = "eff_object_disappear_02";

  std::array<engine::Ref<engine::Toggle>, PUZZLE_COUNT_CHOICES> toggles;
  engine::Ref<common::UIButton> closeButton;
  engine::Ref<engine::Button> dimButton;
  engine::Ref<engine::Transform> root;

  void Open(EPuzzleCount current, engine::Callback<EPuzzleCount> onClose);
  void CloseWithSave(EPuzzleCount count);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetInteractable(bool interactable);
  bool IsRootAnimating() const;

  bool _openEnd = false;
  engine::Callback<EPuzzleCount> _onClose;
  std::vector<engine::Connection> _connections;
};

}  // namespace tulvi::game::jigsaw
