/*
 * Forwards listener registration to the intro-video event, which issues the ids; the std::function
 * is moved along, so the closure is not copied again here.
 */
#include "game/native/native_event.h"

#include <utility>

namespace tulvi::game::native {

uint64_t NativeEvent::AddIntroVideoListener(std::function<void()> listener) {
  return introVideoEvent.AddListener(std::move(listener));
}

uint64_t NativeEvent::AddIntroVideoListener(const engine::Object* owner, std::function<void()> listener) {
  return introVideoEvent.AddListener(owner, std::move(listener));
}

void NativeEvent::RemoveIntroVideoListener(uint64_t id) {
  introVideoEvent.RemoveListener(id);
}

}  // namespace tulvi::game::native
