#include "game/server/sprite_wait.h"

#include <utility>

#include "game/server/server_manager.h"

namespace tulvi::game::server {

void SpriteWait::Start(std::string url) {
  ServerManager::Instance()->DownloadSprite(std::move(url), [result = _result](engine::SpritePtr sprite) {
    result->sprite = std::move(sprite);
    result->done = true;
  });
}

std::function<bool()> SpriteWait::Condition() const {
  // A plain pointer, as WebRequestWait's: the wait outlives every poll of its condition.
  const Result* result = _result.get();
  return [result] { return result->done; };
}

}  // namespace tulvi::game::server
