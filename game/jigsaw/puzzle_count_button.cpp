/*
 * Activates the icon whose index equals the count; None (5) matches no index from 0 to 4, so every
 * icon goes off.
 */
#include "game/jigsaw/puzzle_count_button.h"

#include "engine/core/game_object.h"

namespace tulvi::game::jigsaw {

void PuzzleCountButton::SetIcon(EPuzzleCount count) {
  for (size_t i = 0; i < icons.size(); ++i) {
    if (engine::GameObject* icon = icons[i].Get())
      icon->SetActive(static_cast<int>(i) == static_cast<int>(count));
  }
}

}  // namespace tulvi::game::jigsaw
