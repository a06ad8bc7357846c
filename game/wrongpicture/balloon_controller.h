#pragma once
// BalloonController: releases balloons every 0.3 s from random start points until stopped, each with a
// random look of the common looks and the current category's, a random 4 to 8 s way and its own drawing
// order. Also used by the jigsaw's ending.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "game/wrongpicture/balloon.h"
#include "game/wrongpicture/balloon_data.h"

namespace tulvi::engine {
class GameObject;
}

namespace tulvi::game::wrongpicture {

class BalloonController : public engine::Component {
 public:
  static constexpr float RELEASE_WAIT = 0.3f;
  static constexpr float MOVING_HEIGHT = 12;
  static constexpr int MIN_SECONDS = 4;
  static constexpr int MAX_SECONDS = 8;
  static constexpr int CACHE_SIZE = 7;
  static constexpr int COMMON_LOOKS = 3;

  // Template of one balloon.
  std::string balloonTemplate;
  Balloon::EMoveType _moveType = Balloon::EMoveType::Up;
  std::vector<BalloonDataPtr> balloonDataCommon;
  std::vector<BalloonDataPtr> balloonData1;
  std::vector<BalloonDataPtr> balloonData2;
  std::vector<BalloonDataPtr> balloonData3;
  std::vector<BalloonDataPtr> balloonData4;
  std::vector<BalloonDataPtr> balloonData5;
  std::vector<BalloonDataPtr> balloonData6;
  // Possible start points.
  std::vector<engine::Ref<engine::GameObject>> objGizmo;
  engine::Ref<engine::GameObject> objParent;

  // (Re)starts the release loop.
  void ShowBalloon();
  // Stops releasing and removes every balloon, the rising ones too.
  void StopBalloon();

  const std::vector<BalloonDataPtr>& DataCache() const { return _dataCache; }
  int SortingCount() const { return _sortingCount; }
  // Releases one balloon at the point now.
  Balloon* Release(engine::Vector3 at);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const std::vector<BalloonDataPtr>& CategoryLooks(int category) const;
  engine::Task CRelease();

  engine::CoroutineHandle _cRelease;
  int _sortingCount = 0;
  std::vector<BalloonDataPtr> _dataCache;
};

}  // namespace tulvi::game::wrongpicture
