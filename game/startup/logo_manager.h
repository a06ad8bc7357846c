#pragma once
// LogoManager: the controller of the intro scene. When the scene starts it wakes the analytics service and
// asks the native side for the maker's intro video; when the video has finished it loads nextScene
// directly (no transition), once.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace tulvi::game::startup {

class LogoManager : public engine::Component {
 public:
  // The video's player object (the native side plays the video; not used here).
  engine::Ref<engine::GameObject> videoPlayer;
  std::string nextScene;

  // The intro video has finished: on to nextScene (only the first call acts).
  void OnIntroVideoFinished();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  uint64_t _introListener = 0;
  bool _moved = false;
};

}  // namespace tulvi::game::startup
