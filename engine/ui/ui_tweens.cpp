/*
 * Builds tweens for UI components by handing TweenProperty a getter, a setter, an end value and a
 * duration. The lambdas capture nothing and receive the component as an argument, so they hold no
 * pointer of their own. Values are written through the component's setters where it has them.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/component_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"

namespace tulvi::engine {

// Touches the alpha alone, so the red, green and blue can change meanwhile.
Tween DOFade(Graphic& g, float alpha, float duration) {
  return TweenProperty<float>(
      g, [](Graphic& x) { return x.GetColor().a; }, [](Graphic& x, const float& a) { x.SetAlpha(a); }, alpha,
      duration);
}

// Writes the whole colour, alpha included, so running it along with DOFade on the same graphic
// makes both write the alpha.
Tween DOColor(Graphic& g, const Color& end, float duration) {
  return TweenProperty<Color>(
      g, [](Graphic& x) { return x.GetColor(); }, [](Graphic& x, const Color& c) { x.SetColor(c); }, end,
      duration);
}

// The group's alpha is a plain field, so it is written directly.
Tween DOFade(CanvasGroup& group, float alpha, float duration) {
  return TweenProperty<float>(
      group, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, const float& a) { x.alpha = a; },
      alpha, duration);
}

// Writes both axes at every step. To move the axes with separate timings, use the X and Y versions
// together instead of adding one to this.
Tween DOAnchorPos(RectTransform& rt, Vector2 end, float duration) {
  return TweenProperty<Vector2>(
      rt, [](RectTransform& x) { return x.AnchoredPosition(); },
      [](RectTransform& x, const Vector2& p) { x.SetAnchoredPosition(p); }, end, duration);
}

Tween DOAnchorPosX(RectTransform& rt, float v, float duration) {
  return TweenProperty<float>(
      rt, [](RectTransform& x) { return x.AnchoredPosition().x; },
      [](RectTransform& x, const float& p) {
        // The other axis is read afresh at each step, not remembered from the start. If a Y tween
        // has moved the position from (10, 20) to (10, 35), this writes (p, 35), so both can run
        // at once.
        x.SetAnchoredPosition({p, x.AnchoredPosition().y});
      },
      v, duration);
}

Tween DOAnchorPosY(RectTransform& rt, float v, float duration) {
  return TweenProperty<float>(
      rt, [](RectTransform& x) { return x.AnchoredPosition().y; },
      [](RectTransform& x, const float& p) {
        x.SetAnchoredPosition({x.AnchoredPosition().x, p});
      },
      v, duration);
}

Tween DOSizeDelta(RectTransform& rt, Vector2 end, float duration) {
  return TweenProperty<Vector2>(
      rt, [](RectTransform& x) { return x.SizeDelta(); },
      [](RectTransform& x, const Vector2& s) { x.SetSizeDelta(s); }, end, duration);
}

Tween DOFillAmount(Image& image, float end, float duration) {
  return TweenProperty<float>(
      image, [](Image& x) { return x.FillAmount(); }, [](Image& x, const float& v) { x.SetFillAmount(v); },
      end, duration);
}

// Goes through SetValue, so whatever the slider does on a change of value happens during the tween
// too.
Tween DOValue(Slider& slider, float end, float duration) {
  return TweenProperty<float>(
      slider, [](Slider& x) { return x.Value(); }, [](Slider& x, const float& v) { x.SetValue(v); }, end,
      duration);
}

// Drives both scroll axes; use the horizontal version below to leave the vertical position to the
// user.
Tween DONormalizedPos(ScrollRect& scroll, Vector2 end, float duration) {
  return TweenProperty<Vector2>(
      scroll, [](ScrollRect& x) { return x.NormalizedPosition(); },
      [](ScrollRect& x, const Vector2& v) { x.SetNormalizedPosition(v); }, end, duration);
}

Tween DOHorizontalNormalizedPos(ScrollRect& scroll, float end, float duration) {
  return TweenProperty<float>(
      scroll, [](ScrollRect& x) { return x.HorizontalNormalizedPosition(); },
      [](ScrollRect& x, const float& v) { x.SetHorizontalNormalizedPosition(v); }, end, duration);
}

}  // namespace tulvi::engine
