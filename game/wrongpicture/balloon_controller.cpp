/*
 * Runs a coroutine that keeps creating balloons under one parent, and clears that parent on
 * request. Awake gathers the looks once into a fixed-size cache, from which Release draws at
 * random. Release hands each balloon its settings before starting it, since the balloon reads them
 * at that moment.
 */
#include "game/wrongpicture/balloon_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/game_data.h"

namespace tulvi::game::wrongpicture {

using engine::GameObject;

const std::vector<BalloonDataPtr>& BalloonController::CategoryLooks(int category) const {
  // It is static because the function returns a reference, which must stay valid after the call.
  static const std::vector<BalloonDataPtr> none;
  switch (category) {
    case 0:
      return balloonData1;
    case 1:
      return balloonData2;
    case 2:
      return balloonData3;
    case 3:
      return balloonData4;
    case 4:
      return balloonData5;
    case 5:
      return balloonData6;
    default:
      return none;
  }
}

void BalloonController::Awake() {
  // Slots 0 to 2 are meant for common looks and 3 to 6 for the category's; looks beyond the seven
  // slots are left out. The category is read only here, so a later change of GameIndex does not
  // alter the cache.
  _dataCache.assign(CACHE_SIZE, nullptr);
  for (size_t i = 0; i < balloonDataCommon.size() && i < CACHE_SIZE; ++i)
    _dataCache[i] = balloonDataCommon[i];
  const auto& category = CategoryLooks(common::GameData::GameIndex);
  for (size_t i = 0; i < category.size() && COMMON_LOOKS + i < CACHE_SIZE; ++i)
    _dataCache[COMMON_LOOKS + i] = category[i];
}

void BalloonController::OnDestroy() {
  _cRelease.Stop();
}

void BalloonController::ShowBalloon() {
  // Stopping the old loop first keeps two loops from releasing at once.
  _cRelease.Stop();
  _cRelease = StartCoroutine(CRelease());
}

engine::Task BalloonController::CRelease() {
  co_await engine::WaitForNextFrame();
  while (true) {
    // Without a start point the round is skipped, but the loop goes on waiting and tries again.
    if (!objGizmo.empty()) {
      GameObject* point =
          objGizmo[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(objGizmo.size())))].Get();
      if (point) {
        engine::Vector3 at = point->GetTransform()->Position();
        at.z = 0;
        Release(at);
      }
    }
    co_await engine::WaitForSeconds(RELEASE_WAIT);
  }
}

Balloon* BalloonController::Release(engine::Vector3 at) {
  GameObject* parent = objParent.Get();
  GameObject* go =
      engine::Templates::Instantiate(balloonTemplate, parent ? parent->GetTransform() : GetTransform());
  if (!go) return nullptr;
  // The position must be set before StartBalloon, which measures the way from it.
  go->GetTransform()->SetPosition(at);
  auto* balloon = go->GetComponent<Balloon>();
  if (!balloon) return nullptr;
  // Each balloon gets an order one higher than the balloon before, so overlapping ones keep a
  // fixed drawing order.
  if (engine::SpriteRenderer* renderer = balloon->sprBalloon.Get()) renderer->SetSortingOrder(_sortingCount);
  ++_sortingCount;
  balloon->movingHeight = MOVING_HEIGHT;
  balloon->eMoveType = _moveType;
  // The integer upper bound is exclusive, so the + 1 lets 8 be drawn: whole seconds from 4 to 8.
  balloon->movingDuration = static_cast<float>(engine::Random::Range(MIN_SECONDS, MAX_SECONDS + 1));
  if (!_dataCache.empty())
    balloon->SetData(_dataCache[static_cast<size_t>(engine::Random::Range(0, CACHE_SIZE))]);
  balloon->StartBalloon();
  return balloon;
}

void BalloonController::StopBalloon() {
  _sortingCount = 0;
  _cRelease.Stop();
  GameObject* parent = objParent.Get();
  engine::Transform* root = parent ? parent->GetTransform() : GetTransform();
  // Going from the last child down keeps the remaining indexes valid when a child leaves the list.
  // Children without a Balloon stay.
  for (int i = root->ChildCount() - 1; i >= 0; --i) {
    GameObject* child = root->GetChild(i)->GetGameObject();
    if (auto* balloon = child->GetComponent<Balloon>()) {
      balloon->StopBalloon();
      Destroy(child);
    }
  }
}

}  // namespace tulvi::game::wrongpicture
