#pragma once
// LoadingSpriteTransparent: the transparent loading screen: a small animated picture and the text "Now
// Loading" whose dots step with the frames, over a background image of its own.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class Image;
class Text;
}  // namespace tulvi::engine

namespace tulvi::game::common {

class LoadingSpriteTransparent : public engine::Component {
 public:
  // Set by the template.
  std::vector<engine::SpritePtr> animationSprites;
  engine::Ref<engine::Image> animationImage;
  engine::Ref<engine::Text> loadingText;
  std::array<std::string, 4> animationStrings = {"Now Loading", "Now Loading.", "Now Loading..",
                                                 "Now Loading..."};
  // Frames per second of the loop.
  float FrameRate = 10;

  // Frame index 0 with the first sprite shown, frame rate 0. The text index stays.
  void Reset();
  // Stores the frame rate, checks the background (ActiveBackground) and starts the frame loop.
  void StartAnimation(float frameRate, bool activeBackground);
  void StopAnimation();
  // Only reports (a warning) when the background already is as asked; changes nothing.
  void ActiveBackground(bool active);

  int CurrentSpriteIndex() const { return _curSpriteIndex; }
  int CurrentTextIndex() const { return _curTextIndex; }
  bool IsAnimating() const { return _cLoopRefreshSprites.IsRunning(); }

 protected:
  void Awake() override;

 private:
  // One step of the frame loop: the next picture and the next text.
  void StepFrame();

  engine::Ref<engine::Image> _backgroundImage;
  int _maxSpriteLen = 0;
  int _curSpriteIndex = 0;
  int _curTextIndex = 0;
  engine::CoroutineHandle _cLoopRefreshSprites;
};

}  // namespace tulvi::game::common
