/*
 * Gathers shared helpers: scene changes behind a covering, small tween animations, pointer tests
 * and access to the saved drawings. A scene change announces its target to the ScreenExtension,
 * shows the chosen covering and then calls LoadSceneAsync: at once, after a delay, or when the
 * fade has covered the screen. The drawing functions build a fresh SketchbookStore per call, and
 * of these only the save also updates GameData.
 */
#include "game/common/util.h"

#include <chrono>
#include <memory>

#include <fmt/format.h>

#include "engine/core/async_operation.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/sprite_character.h"

namespace tulvi::game::common {

using engine::Vector3;

namespace {

// Null when there is no manager or it has no extension, so callers must test the result.
ScreenExtension* Extension() {
  ScreenEffectManager* manager = ScreenEffectManager::Instance();
  return manager ? manager->Extension.Get() : nullptr;
}

}  // namespace

void Util::MoveToScene(GameData::EScene sceneType, ELoadingType loadingType) {
  MoveToScene(GameData::SceneName(sceneType), loadingType);
}

void Util::MoveToScene(std::string_view sceneName, ELoadingType loadingType) {
  ScreenExtension* extension = Extension();
  // The delayed callbacks below run after the caller's text may be gone, so they capture this
  // owned copy.
  std::string name(sceneName);
  // Dropped while a fade covers the screen: no load follows.
  const bool dropped = loadingType == ELoadingType::FadeInOut && (!extension || extension->IsFadeActive());
  // Announced before the covering goes up and the load starts. A dropped request is not announced,
  // since no arrival would ever answer the entry.
  if (extension && !dropped) extension->ExpectArrival(name);
  switch (loadingType) {
    case ELoadingType::SpriteLoading:
      if (extension) extension->ShowLoadingSprite(LOADING_FRAME_RATE, true, nullptr);
      // The callback holds only the name and looks Util up when the delay ends; if it is gone by
      // then, nothing is loaded.
      engine::TweenManager::Default().NewSequence().AppendInterval(SPRITE_LOADING_DELAY).OnComplete([name] {
        if (Util* util = Util::InstanceIfExists()) util->LoadSceneAsync(name);
      });
      break;
    case ELoadingType::SpriteLoadingTrans:
      if (extension) extension->ShowLoadingSpriteTransparent(LOADING_FRAME_RATE, true, nullptr);
      LoadSceneAsync(name);
      break;
    case ELoadingType::FadeInOut:
      // Without an extension a fade request ends here with no load, whereas the two sprite types
      // still load, just without a covering.
      if (!extension) break;
      extension->FadeInWithWhite(
          [name] {
            if (Util* util = Util::InstanceIfExists()) util->LoadSceneAsync(name);
          },
          nullptr);
      break;
  }
}

void Util::LoadSceneAsync(std::string_view sceneName) {
  // The coroutine outlives this call, so it takes its own string instead of the view.
  StartCoroutine(CLoadSceneAsync(std::string(sceneName)));
}

// Loads the scene in the background but holds its activation back until progress reaches 0.9, then
// lets it through and ends without waiting for the switch.
engine::Task Util::CLoadSceneAsync(std::string sceneName) {
  co_await engine::WaitForNextFrame();
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::Main().LoadSceneAsync(sceneName);
  if (!load) co_return;
  // Set before the next wait, so that the scene cannot activate in between.
  load->SetAllowSceneActivation(false);
  co_await engine::WaitForNextFrame();
  while (!load->IsDone()) {
    co_await engine::WaitForNextFrame();
    if (load->Progress() >= 0.9f) {
      load->SetAllowSceneActivation(true);
      co_return;
    }
    // Together with the wait at the top of the loop, this makes progress be read every second
    // frame.
    co_await engine::WaitForNextFrame();
  }
}

void Util::SetCharacterData() {
  for (int i = 0; i < GameData::CHARACTER_COUNT; ++i) {
    // fmt::runtime skips the compile-time check of the pattern, so one that cannot format an
    // integer fails only when this runs.
    GameData::SpriteCharacterData[i] =
        engine::Resources::Load<SpriteCharacter>(fmt::format(fmt::runtime(CHARACTER_DATA_PATH), i));
  }
}

engine::CoroutineHandle Util::DelayCallback(float delay, engine::Action callback) {
  // The lambda captures nothing on purpose: its closure is gone once this statement ends, while
  // the coroutine runs on. Parameters are copied or moved into the coroutine's own frame and stay
  // valid.
  return StartCoroutine([](float seconds, engine::Action then) -> engine::Task {
    co_await engine::WaitForSeconds(seconds);
    then();
  }(delay, std::move(callback)));
}

void Util::ParticleEmission(engine::ParticleSystem* system, bool emission) {
  if (!system) return;
  system->emission.enabled = emission;
  if (emission) {
    system->Play();
  } else {
    system->Stop();
  }
}

// Swings the object right, left and back to its x at the time of the call. From x = 2 with
// scaleSize 0.5 the targets are 2.5, 1.5 and 2. One pass takes three times movingTime. Without an
// object the sequence comes back empty, so the caller can still use it.
engine::Sequence Util::AnimationShaking(engine::GameObject* obj, float scaleSize, float movingTime) {
  engine::Sequence sequence = engine::TweenManager::Default().NewSequence();
  if (!obj) return sequence;
  engine::Transform& t = *obj->GetTransform();
  const Vector3 p = t.Position();
  sequence.Append(engine::DOMove(t, {p.x + scaleSize, p.y, 0}, movingTime))
      .Append(engine::DOMove(t, {p.x - scaleSize, p.y, 0}, movingTime))
      .Append(engine::DOMove(t, {p.x, p.y, 0}, movingTime))
      .SetLoops(2);
  return sequence;
}

// The scale at the time of the call counts as the resting size, so start it only when no other
// scaling is running. A scale of 1 with scaleSize 1.2 goes to 1.2 and back to 1.
engine::Sequence Util::AnimationScaling(engine::GameObject* obj, float scaleSize, float movingTime) {
  engine::Sequence sequence = engine::TweenManager::Default().NewSequence();
  if (!obj) return sequence;
  engine::Transform& t = *obj->GetTransform();
  const Vector3 s = t.LocalScale();
  // The depth scale stays as it is: zero would make the transform singular (hit tests read NaN).
  sequence.Append(engine::DOScale(t, {s.x * scaleSize, s.y * scaleSize, s.z}, movingTime))
      .Append(engine::DOScale(t, {s.x, s.y, s.z}, movingTime))
      .SetLoops(2);
  return sequence;
}

bool Util::IsMouseOverUI() {
  engine::EventSystem* events = engine::EventSystem::Current();
  return events && events->IsPointerOverGameObject();
}

bool Util::IsTouchOverUI(int touchIndex) {
  // An index without a touch, such as any index when only a mouse is used, falls back to the mouse
  // pointer.
  if (touchIndex < 0 || touchIndex >= engine::Input::TouchCount()) return IsMouseOverUI();
  engine::EventSystem* events = engine::EventSystem::Current();
  // The event system is asked by finger id, because a touch's index can change as other fingers
  // lift.
  return events && events->IsPointerOverGameObject(engine::Input::GetTouch(touchIndex).fingerId);
}

int Util::GetSketchbookFileSize() {
  return SketchbookStore::Default().GetSketchbookFileSize();
}

std::vector<std::string> Util::GetSketchbookFiles() {
  return SketchbookStore::Default().GetSketchbookFiles();
}

std::vector<engine::SpritePtr> Util::GetSketchbookSprites(int startIndex, int endIndex) {
  return SketchbookStore::Default().GetSketchbookSprites(startIndex, endIndex);
}

engine::SpritePtr Util::GetSketchbookLastImage() {
  return SketchbookStore::Default().GetSketchbookLastImage();
}

bool Util::DeleteImageFile(int index) {
  return SketchbookStore::Default().DeleteImageFile(index);
}

bool Util::DeleteImageFile(std::string_view fileName) {
  return SketchbookStore::Default().DeleteImageFile(fileName);
}

std::optional<std::string> Util::SaveSketchbookImage(std::span<const uint8_t> pngBytes) {
  // The wall clock is used because names must stay in order across runs of the program, which a
  // steady clock does not promise.
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  std::optional<std::string> name = SketchbookStore::Default().SaveDrawing(pngBytes, now);
  // GameData changes only after a successful write, so a failed save leaves the previous image
  // name and flag as they were.
  if (!name) return std::nullopt;
  GameData::SaveNewImage = true;
  GameData::SetLastImageName(*name);
  return name;
}

}  // namespace tulvi::game::common
