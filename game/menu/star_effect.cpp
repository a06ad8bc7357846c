/*
 * Starts the base class's play towards endScale and, only for a burst, a second timer that reports
 * the arrival before completion.
 */
#include "game/menu/star_effect.h"

#include <utility>

namespace tulvi::game::menu {

void StarEffect::StartAnimation(engine::Action arrival, engine::Action complete) {
  Play(endScale, std::move(complete));
  if (eAnim == EAnimType::Burst) StartCoroutine(CArrival(std::move(arrival)));
}

engine::Task StarEffect::CArrival(engine::Action arrival) {
  co_await engine::WaitForSeconds(ARRIVAL_AT);
  arrival();
}

}  // namespace tulvi::game::menu
