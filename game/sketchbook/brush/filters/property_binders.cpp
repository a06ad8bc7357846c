/*
 * Gives uncopied points their colour, scale, texture or size from outside sources. A missing
 * source leaves the points as they are, or counts as a scale factor of 1, and the chain still goes
 * on. The filters meet only in the fields of the point, so their order matters: BindColorToScale
 * reads the Scale that earlier filters left, and BindSizeToSourceTexture measures the texture that
 * BindMainTexToLineConfig may just have set.
 */
#include "game/sketchbook/brush/filters/property_binders.h"

#include "game/sketchbook/brush/brush_context.h"
#include "game/sketchbook/brush/render/shader_ids.h"
#include "game/sketchbook/brush/util/math_util.h"

namespace tulvi::game::sketchbook {

// The two early returns clamp the result and also protect the division: the last line is reached
// only when v lies strictly between the velocities, so velocityDiff is positive there. With the
// scale defaults (1 at 500, 0.1 at 10000), v = 5250 gives 1 - 4750 * 0.9 / 9500 = 0.55.
float InterpolateByVelocity(float v, float minValue, float minVelocity, float maxValue, float maxVelocity) {
  if (v <= minVelocity) return minValue;
  if (v >= maxVelocity) return maxValue;
  const float valueDiff = minValue - maxValue, velocityDiff = maxVelocity - minVelocity;
  return minValue - (v - minVelocity) * valueDiff / velocityDiff;
}

bool BindColorToLineConfig::FilterBody(BrushContext& context) {
  if (const LineConfig* config = context.GetLineConfig())
    context.ForEachUnCopiedToCanvasPoint(pointType, [config](Point& p) { p.PointColor.CopyFrom(config->color); });
  return true;
}

bool BindColorToDefaultCanvasColor::FilterBody(BrushContext& context) {
  if (const CanvasSurface* canvas = context.Canvas()) {
    const engine::Color bg = canvas->defaultBgColor;
    context.ForEachUnCopiedToCanvasPoint(pointType, [bg](Point& p) { p.PointColor.SetColor(bg); });
  }
  return true;
}

bool BindColorToScale::FilterBody(BrushContext& context) {
  context.ForEachUnCopiedToCanvasPoint(pointType, [this](Point& p) {
    PointColor& c = p.PointColor;
    switch (changeType) {
      case ChangeType::Red: c.SetR(p.Scale); break;
      case ChangeType::Green: c.SetG(p.Scale); break;
      case ChangeType::Blue: c.SetB(p.Scale); break;
      case ChangeType::Alpha: c.alpha = p.Scale; break;
      case ChangeType::Hue: c.SetH(p.Scale); break;
      case ChangeType::Saturation: c.SetS(p.Scale); break;
      case ChangeType::Value: c.SetV(p.Scale); break;
    }
  });
  return true;
}

bool BindHueOffsetToVelocity::FilterBody(BrushContext& context) {
  context.ForEachUnCopiedToCanvasPoint(pointType, [this](Point& p) {
    const float h = InterpolateByVelocity(p.Velocity, min.hue, min.velocity, max.hue, max.velocity);
    // The offset adds to the hue the point already has, so a point still uncopied at a second run
    // is shifted again. With the defaults, hue 0.95 at speed 1000 becomes 1.05 and wraps to 0.05.
    p.PointColor.SetH(MathUtil::LoopValue(h + p.PointColor.h, 0, 1));
  });
  return true;
}

bool BindScaleToLineConfig::FilterBody(BrushContext& context) {
  if (const LineConfig* config = context.GetLineConfig())
    context.ForEachUnCopiedToCanvasPoint(pointType, [config](Point& p) { p.Scale = config->scale; });
  return true;
}

bool BindScaleToVelocity::FilterBody(BrushContext& context) {
  const LineConfig* config = context.GetLineConfig();
  const float toolScale = config ? config->scale : 1.0f;
  context.ForEachUnCopiedToCanvasPoint(pointType, [this, toolScale](Point& p) {
    // Replaces any earlier Scale, so filters that multiply Scale must run after this one.
    p.Scale = InterpolateByVelocity(p.Velocity, min.scale, min.velocity, max.scale, max.velocity) * toolScale;
  });
  return true;
}

bool BindMainTexToLineConfig::FilterBody(BrushContext& context) {
  const LineConfig* config = context.GetLineConfig();
  if (!config) return true;
  context.ForEachUnCopiedToCanvasPoint(pointType, [config](Point& p) {
    if (p.Material) p.Material->SetTexture(ShaderIds::MainTex(), config->texture);
  });
  return true;
}

bool BindSizeToSourceTexture::FilterBody(BrushContext& context) {
  context.ForEachUnCopiedToCanvasPoint(pointType, [](Point& p) {
    if (!p.Material) return;
    // Without a material or texture the point keeps the Size it had.
    if (engine::TexturePtr t = p.Material->GetTexture(ShaderIds::MainTex()))
      p.Size = {static_cast<float>(t->width()), static_cast<float>(t->height())};
  });
  return true;
}

}  // namespace tulvi::game::sketchbook
