#pragma once
// SpriteWait: one picture of the game server awaited inside a timed sequence, through ServerManager's
// picture cache (ServerManager::DownloadSprite).
//
//   SpriteWait picture;
//   picture.Start(url);
//   co_await engine::WaitUntil(picture.Condition());
//   engine::SpritePtr sprite = picture.Sprite();  // null when it could not be had
//
// A kept or cached picture is there at once, so the sequence goes on without waiting a frame. A sequence
// stopped before the picture arrives leaves the download to finish into the cache; its answer goes into
// the wait's shared state only, never into the stopped sequence.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace tulvi::game::server {

class SpriteWait {
 public:
  SpriteWait() = default;
  SpriteWait(const SpriteWait&) = delete;
  SpriteWait& operator=(const SpriteWait&) = delete;

  void Start(std::string url);
  bool Done() const { return _result->done; }
  std::function<bool()> Condition() const;
  // The picture; null until Done(), and when it could not be had.
  const engine::SpritePtr& Sprite() const { return _result->sprite; }

 private:
  struct Result {
    bool done = false;
    engine::SpritePtr sprite;
  };
  std::shared_ptr<Result> _result = std::make_shared<Result>();
};

}  // namespace tulvi::game::server
