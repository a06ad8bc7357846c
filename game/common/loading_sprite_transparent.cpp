/*
 * Steps a picture and a text together in one coroutine loop. Awake caches the sprite count and the
 * background image found on the same object. StartAnimation replaces a loop that is already
 * running, and StopAnimation leaves the picture and text as they last stood.
 */
#include "game/common/loading_sprite_transparent.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/frame_loop.h"

namespace tulvi::game::common {

using engine::Log;

void LoadingSpriteTransparent::Awake() {
  _backgroundImage = GetComponent<engine::Image>();
  _maxSpriteLen = static_cast<int>(animationSprites.size());
}

void LoadingSpriteTransparent::Reset() {
  _curSpriteIndex = 0;
  if (engine::Image* image = animationImage.Get(); image && _maxSpriteLen > 0)
    image->SetSprite(animationSprites[0]);
  // Does not end a running loop, which is left to StopAnimation; StartAnimation sets the rate
  // anew.
  FrameRate = 0;
}

void LoadingSpriteTransparent::StartAnimation(float frameRate, bool activeBackground) {
  FrameRate = frameRate;
  ActiveBackground(activeBackground);
  _cLoopRefreshSprites.Stop();
  _cLoopRefreshSprites =
      StartCoroutine(CRepeatAtFrameRate([this] { return FrameRate; }, [this] { StepFrame(); }));
}

void LoadingSpriteTransparent::StopAnimation() {
  if (_cLoopRefreshSprites.IsRunning()) StopCoroutine(_cLoopRefreshSprites);
}

void LoadingSpriteTransparent::ActiveBackground(bool active) {
  engine::Image* background = _backgroundImage.Get();
  if (!background) return;
  const float alpha = background->GetColor().a;
  if (alpha == 1.0f && active) Log::Warning("이미 Background가 활성화 되어 있습니다.");
  if (alpha == 0.0f && !active) Log::Warning("이미 Background가 비활성화 되어 있습니다.");
}

// The picture is shown before its index moves on, the text after: from fresh indices the first
// step pairs sprite 0 with "Now Loading." and the text without dots comes on the fourth.
void LoadingSpriteTransparent::StepFrame() {
  // Also keeps the modulo from dividing by zero; without sprites the text still steps.
  if (_maxSpriteLen > 0) {
    if (engine::Image* image = animationImage.Get()) image->SetSprite(animationSprites[_curSpriteIndex]);
    _curSpriteIndex = (_curSpriteIndex + 1) % _maxSpriteLen;
  }
  _curTextIndex = (_curTextIndex + 1) % static_cast<int>(animationStrings.size());
  if (engine::Text* text = loadingText.Get()) text->SetText(animationStrings[_curTextIndex]);
}

}  // namespace tulvi::game::common
