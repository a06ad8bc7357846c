#pragma once
// ScreenExtension: the transition front-end the screens call. It shows and hides the effects of
// ScreenEffectManager, blocks touches while a transition runs, and runs a one-shot callback after the next
// scene load. Show operations are ignored while their effect is active and hide operations while it is
// not, so a transition cannot be started twice. Lives on the manager's child "Extension".
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace tulvi::engine {
class Scene;
}

namespace tulvi::game::common {

class ScreenEffectManager;

class ScreenExtension : public engine::Component {
 public:
  static constexpr float FADE_DURATION = 1.0f;
  // White held in the arriving scene before it clears.
  static constexpr float FADE_OUT_DELAY = 0.5f;

  // Covers the screen with white over 1 s, touches blocked meanwhile, then runs endCallback; the fade stays.
  void FadeInWithWhite(engine::Action endCallback, engine::Action onSceneLoaded);
  // From full white: 0.5 s, then clears over 1 s, touches blocked meanwhile; then hides the fade and runs
  // endCallback. Nothing happens (no callback) when no fade covers the screen.
  void FadeOut(engine::Action endCallback, engine::Action onSceneLoaded);
  // The loading character; touches stay blocked until it is hidden.
  void ShowLoadingSprite(float frameRate, bool activeBackground, engine::Action onSceneLoaded);
  void HideLoadingSprite(float delay);
  // The transparent loading screen with its "Now Loading" text.
  void ShowLoadingSpriteTransparent(float frameRate, bool activeBackground, engine::Action onSceneLoaded);
  void HideLoadingSpriteTransparent(float delay);

  // Whether each covering is showing.
  bool IsFadeActive() const;
  bool IsLoadingSpriteActive() const;
  bool IsLoadingSpriteTransparentActive() const;
  // Whether any of them covers the screen (the back key is ignored meanwhile).
  bool IsCovering() const;

  // Util::MoveToScene names the scene its transition loads; that scene removes the covering itself when it
  // arrives. Any other scene that arrives while a covering is up was opened directly, so the covering's own
  // scene was left before it could remove it: the covering is cleared at once (else it would stay for good).
  void ExpectArrival(std::string sceneName);

 protected:
  void Awake() override;

 private:
  void OnSceneLoaded(engine::Scene& scene);
  // Hides every covering at once and lets touches through.
  void ClearCoverings();
  template <class Effect>
  void ShowLoading(Effect* loading, float frameRate, bool activeBackground, engine::Action onSceneLoaded);
  template <class Effect>
  void HideLoading(Effect* loading, float delay);
  static ScreenEffectManager* Manager();

  engine::Action _onSceneLoaded;
  // Scenes whose transitions are under way, in the order they were started.
  std::vector<std::string> _expectedArrivals;
};

}  // namespace tulvi::game::common
