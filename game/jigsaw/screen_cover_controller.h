#pragma once
// ScreenCoverController: the curtain between two pictures. Two halves slide along x between their open
// anchor (0) and their closed anchor (1). Show closes the curtain and tells when it is closed; Hide opens
// it and hides the halves once open. Main thread.
#include <array>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace tulvi::engine {
class Transform;
}

namespace tulvi::game::jigsaw {

class ScreenCoverController : public engine::Component {
 public:
  static constexpr const char* CLOSE_SOUND = "eff_puzzle_open";
  static constexpr const char* OPEN_SOUND = "eff_puzzle_close";

  // The two halves, and for each its open (0) and closed (1) anchor.
  std::array<engine::Ref<engine::Transform>, 2> covers;
  std::array<engine::Ref<engine::Transform>, 2> anchorLeft;
  std::array<engine::Ref<engine::Transform>, 2> anchorRight;
  float movingDuration = 1.5f;
  // The curtain has closed.
  engine::Event<> onComplete;

  void Show();
  void Hide();

 protected:
  void Awake() override;

 private:
  const std::array<engine::Ref<engine::Transform>, 2>& Anchors(size_t half) const;
  void MoveHalves(int anchor);
  void SetShown(bool shown);
};

}  // namespace tulvi::game::jigsaw
