#pragma once
// Tween shortcuts for UI components, on TweenManager::Default(); each tween's target is the component
// (TweenManager kill-by-target works) and it dies quietly with it.
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace tulvi::engine {

class Graphic;
class CanvasGroup;
class RectTransform;
class Image;
class Slider;
class ScrollRect;

// The colour's alpha, or the whole colour, of an image, raw image or text.
Tween DOFade(Graphic& g, float alpha, float duration);
Tween DOColor(Graphic& g, const Color& end, float duration);
Tween DOFade(CanvasGroup& group, float alpha, float duration);
Tween DOAnchorPos(RectTransform& rt, Vector2 end, float duration);
Tween DOAnchorPosX(RectTransform& rt, float x, float duration);
Tween DOAnchorPosY(RectTransform& rt, float y, float duration);
Tween DOSizeDelta(RectTransform& rt, Vector2 end, float duration);
Tween DOFillAmount(Image& image, float end, float duration);
Tween DOValue(Slider& slider, float end, float duration);
Tween DONormalizedPos(ScrollRect& scroll, Vector2 end, float duration);
Tween DOHorizontalNormalizedPos(ScrollRect& scroll, float end, float duration);

}  // namespace tulvi::engine
