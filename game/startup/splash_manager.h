#pragma once
// SplashManager: the controller of the splash scene, the road from the splash to the main screen. It
// shows the title for at least MINIMUM_SECONDS; meanwhile the CheckInternetConnect on the same object
// finds the device online, the start-up record is fetched (after the plug-in's own consent form, if any,
// has closed), the content bundle is opened and its text table read, and maintenance and the minimum
// version are checked. When both the time has passed and every check has passed it moves on to nextScene,
// exactly once, first asking for privacy consent when the record requires it and none is stored. Every
// failure on the way ends in a popup whose one button quits (StartupPopups).
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace tulvi::game::localize {
class BundleRequestError;
}

namespace tulvi::game::startup {

class SplashManager : public engine::Component {
 public:
  static constexpr float MINIMUM_SECONDS = 2.0f;
  // The analytics entry point sent when consent is given here.
  static constexpr const char* PRIVACY_AGREE_ENTRY = "privacy_agree";

  engine::Ref<engine::SpriteRenderer> bg;
  engine::Ref<engine::SpriteRenderer> title;
  // Index 0 Korean, 1 every other language.
  std::array<engine::SpritePtr, 2> sprTitles;
  engine::Ref<engine::Slider> loadingBar;
  engine::Ref<engine::Image> loadingBarBack;
  engine::Ref<engine::Image> loadingBarFront;
  std::string nextScene;

  // The minimum splash time has passed.
  bool IsStart() const { return _isStart; }
  // The content is ready and every check has passed.
  bool IsBundleLoading() const { return _isBundleLoading; }
  // The move on (or the consent question before it) has happened.
  bool HasGoneOn() const { return _goneOn; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Task CMinimumTime();
  engine::Task CStartUp();
  void OnInternetConnected();
  void OnStartUpAnswered(bool success);
  void OnBundleLoaded(bool success, const localize::BundleRequestError& error);
  // Acts once, when both flags are set.
  void GoOn();

  bool _isStart = false;
  bool _isBundleLoading = false;
  bool _goneOn = false;
  bool _startUpRunning = false;
};

}  // namespace tulvi::game::startup
