/*
 * Runs the screen transitions: a fade or loading effect covers the screen while the touch blocker
 * is on, and a tween later releases the blocker. The transitions share one scene-loaded callback,
 * so starting another replaces a callback still waiting. When a scene loads, its name is checked
 * against the announced arrivals; an unannounced scene has leftover coverings removed before the
 * callback runs. Calls come in pairs: showing needs an inactive effect, hiding an active one.
 */
#include "game/common/screen_extension.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/tween_manager.h"
#include "game/common/fade.h"
#include "game/common/loading_sprite.h"
#include "game/common/loading_sprite_transparent.h"
#include "game/common/screen_effect_manager.h"

namespace tulvi::game::common {

using engine::Action;

namespace {

bool IsActive(const engine::Component* effect) {
  return effect && effect->GetGameObject()->ActiveSelf();
}

// Runs then after delay seconds of game time through a tween sequence (killed with the other tweens).
void AfterDelay(float delay, std::function<void()> then) {
  engine::TweenManager::Default().NewSequence().AppendInterval(delay).OnComplete(std::move(then));
}

}  // namespace

ScreenEffectManager* ScreenExtension::Manager() {
  return ScreenEffectManager::Instance();
}

void ScreenExtension::Awake() {
  DontDestroyOnLoad(this);
  // Bound to this component: the listener goes with it.
  engine::SceneManager::Main().sceneLoaded.AddListener(
      this, [this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

void ScreenExtension::OnSceneLoaded(engine::Scene& scene) {
  // Only one entry is used up per load, so a scene announced twice is expected twice.
  auto expected = std::find(_expectedArrivals.begin(), _expectedArrivals.end(), scene.Name());
  if (expected != _expectedArrivals.end()) {
    _expectedArrivals.erase(expected);
  } else {
    ClearCoverings();
  }
  // Moved out and reset before the call, so it runs for one load only and a transition started
  // inside it can store its own callback without having it wiped afterwards. Clearing comes
  // earlier, or it would remove a covering that the callback puts up.
  Action callback = std::move(_onSceneLoaded);
  _onSceneLoaded.Reset();
  callback();
}

bool ScreenExtension::IsFadeActive() const {
  // Asking for the effect creates it if needed; a new one is inactive, so the answer is then
  // false.
  return IsActive(Manager()->Fade());
}
bool ScreenExtension::IsLoadingSpriteActive() const {
  return IsActive(Manager()->LoadingSprite());
}
bool ScreenExtension::IsLoadingSpriteTransparentActive() const {
  return IsActive(Manager()->LoadingSpriteTransparent());
}
bool ScreenExtension::IsCovering() const {
  return IsFadeActive() || IsLoadingSpriteActive() || IsLoadingSpriteTransparentActive();
}

void ScreenExtension::ExpectArrival(std::string sceneName) {
  // Moves whose load never comes (their delay killed) leave their names; only the latest few matter.
  constexpr size_t KEPT = 8;
  // With eight names held, a ninth pushes out the oldest.
  if (_expectedArrivals.size() == KEPT) _expectedArrivals.erase(_expectedArrivals.begin());
  _expectedArrivals.push_back(std::move(sceneName));
}

void ScreenExtension::ClearCoverings() {
  ScreenEffectManager* manager = Manager();
  // The blocker is checked too, since it can be left on with no effect visible and would then
  // swallow touches.
  if (!IsCovering() && !manager->IsBlocking()) return;
  engine::Log::Warning("a covering left by an unfinished transition is cleared");
  if (Fade* fade = manager->Fade()) fade->GetGameObject()->SetActive(false);
  if (LoadingSprite* loading = manager->LoadingSprite(); IsActive(loading)) {
    loading->StopAnimation();
    loading->GetGameObject()->SetActive(false);
  }
  if (LoadingSpriteTransparent* loading = manager->LoadingSpriteTransparent(); IsActive(loading)) {
    loading->StopAnimation();
    loading->GetGameObject()->SetActive(false);
  }
  manager->SetTouchable(false);
}

void ScreenExtension::FadeInWithWhite(Action endCallback, Action onSceneLoaded) {
  ScreenEffectManager* manager = Manager();
  Fade* fade = manager->Fade();
  // A refused call drops both callbacks: endCallback never runs and a waiting scene callback is
  // left alone.
  if (!fade || IsActive(fade)) return;
  _onSceneLoaded = std::move(onSceneLoaded);
  manager->SetTouchable(true);
  fade->GetGameObject()->SetActive(true);
  fade->SetColor(engine::Color::White());
  fade->Change(1.0f, FADE_DURATION, engine::EEase::Linear, 0.0f, [endCallback = std::move(endCallback)] {
    // InstanceIfExists, because Instance would create a new manager if the old one was destroyed
    // during the fade. The blocker is released before endCallback so that a transition started
    // there keeps its own block. The white fade stays active, which FadeOut requires.
    if (ScreenEffectManager* m = ScreenEffectManager::InstanceIfExists()) m->SetTouchable(false);
    endCallback();
  });
}

void ScreenExtension::FadeOut(Action endCallback, Action onSceneLoaded) {
  ScreenEffectManager* manager = Manager();
  Fade* fade = manager->Fade();
  if (!fade || !IsActive(fade)) return;
  _onSceneLoaded = std::move(onSceneLoaded);
  manager->SetTouchable(true);
  fade->SetAlpha(1.0f);
  // The fade can be destroyed before the tween ends, so the callback holds a Ref and checks it
  // instead of keeping the raw pointer.
  engine::Ref<Fade> fadeRef(fade);
  fade->Change(0.0f, FADE_DURATION, engine::EEase::Linear, FADE_OUT_DELAY,
               [fadeRef, endCallback = std::move(endCallback)] {
                 if (ScreenEffectManager* m = ScreenEffectManager::InstanceIfExists()) m->SetTouchable(false);
                 // Deactivated before endCallback, otherwise a FadeInWithWhite called from there
                 // would find the fade active and be refused.
                 if (Fade* f = fadeRef.Get()) f->GetGameObject()->SetActive(false);
                 endCallback();
               });
}

// The loading effects share their show and hide steps.
template <class Effect>
void ScreenExtension::ShowLoading(Effect* loading, float frameRate, bool activeBackground,
                                  Action onSceneLoaded) {
  if (!loading || IsActive(loading)) return;
  _onSceneLoaded = std::move(onSceneLoaded);
  Manager()->SetTouchable(true);
  // Reset has to come before StartAnimation: on the transparent effect it sets the frame rate to
  // 0, and a loop at rate 0 holds still.
  loading->Reset();
  loading->GetGameObject()->SetActive(true);
  loading->StartAnimation(frameRate, activeBackground);
}

template <class Effect>
void ScreenExtension::HideLoading(Effect* loading, float delay) {
  if (!loading || !IsActive(loading)) return;
  engine::Ref<Effect> ref(loading);
  // The effect stays visible and touches stay blocked during the delay. If the tween is killed,
  // this never runs and the covering remains until ClearCoverings removes it.
  AfterDelay(delay, [ref] {
    if (ScreenEffectManager* m = ScreenEffectManager::InstanceIfExists()) m->SetTouchable(false);
    if (Effect* l = ref.Get()) {
      l->StopAnimation();
      l->GetGameObject()->SetActive(false);
    }
  });
}

void ScreenExtension::ShowLoadingSprite(float frameRate, bool activeBackground, Action onSceneLoaded) {
  // This effect ignores frameRate and activeBackground; its animator sets the pace.
  ShowLoading(Manager()->LoadingSprite(), frameRate, activeBackground, std::move(onSceneLoaded));
}

void ScreenExtension::HideLoadingSprite(float delay) {
  HideLoading(Manager()->LoadingSprite(), delay);
}

void ScreenExtension::ShowLoadingSpriteTransparent(float frameRate, bool activeBackground,
                                                   Action onSceneLoaded) {
  ShowLoading(Manager()->LoadingSpriteTransparent(), frameRate, activeBackground, std::move(onSceneLoaded));
}

void ScreenExtension::HideLoadingSpriteTransparent(float delay) {
  // Stopping the transparent effect stops its frame loop.
  HideLoading(Manager()->LoadingSpriteTransparent(), delay);
}

}  // namespace tulvi::game::common
