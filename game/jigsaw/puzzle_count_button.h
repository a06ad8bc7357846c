#pragma once
// PuzzleCountButton: the button that opens the piece-count chooser; it shows the icon of the stored count.
#include <array>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/jigsaw/press_scale_input.h"
#include "game/jigsaw/puzzle_data.h"

namespace tulvi::engine {
class GameObject;
}

namespace tulvi::game::jigsaw {

class PuzzleCountButton : public PressScaleInput {
 public:
  // One icon per count, in count order.
  std::array<engine::Ref<engine::GameObject>, PUZZLE_COUNT_CHOICES> icons;
  engine::Event<> onClick;

  // Shows only the icon of count (none for None).
  void SetIcon(EPuzzleCount count);

 protected:
  void OnScaledBack() override { onClick.Invoke(); }
};

}  // namespace tulvi::game::jigsaw
