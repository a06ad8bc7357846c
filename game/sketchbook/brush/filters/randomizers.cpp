/*
 * Varies points by random draws, either anew for each uncopied point or once at the start of a
 * stroke. Some filters replace a field and others build on it, so their order in the chain decides
 * the result: JitterPosition and RandomScale discard what was there, while MoveToRandomOffset and
 * JitterScale add to it or multiply it.
 */
#include "game/sketchbook/brush/filters/randomizers.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/sketchbook/brush/brush_context.h"
#include "game/sketchbook/brush/render/shader_ids.h"

namespace tulvi::game::sketchbook {
namespace {

using engine::Random;

float ToolScale(const BrushContext& context) {
  const LineConfig* config = context.GetLineConfig();
  return config ? config->scale : 1.0f;
}

// The flag alone is not enough: the oldest base point must also still be the one that came from
// input. An empty list gives false.
bool AtFirstInputPoint(const BrushContext& context) {
  const PointNode* first = context.BasePoints.First();
  return context.IsFirstPointInLine && first && first->Value().IsFirstBasePointFromInput();
}

}  // namespace

bool JitterPosition::FilterBody(BrushContext& context) {
  context.ForEachUnCopiedToCanvasPoint(pointType, [this](Point& p) {
    const float angle = Random::Value() * 6.283185f;
    float r = Random::Value() + Random::Value();
    // Folding the sum of two draws makes larger radii proportionally likelier, which spreads the
    // points evenly over the disc's area. Draws of 0.9 and 0.7 sum to 1.6 and fold to 0.4, a
    // distance of 2 with offset 5.
    if (r > 1) r = 2 - r;
    r *= offset;
    p.Offset = {r * std::cos(angle), r * std::sin(angle)};
  });
  return true;
}

bool JitterScale::FilterBody(BrushContext& context) {
  context.ForEachUnCopiedToCanvasPoint(pointType, [this](Point& p) { p.Scale *= Random::Range(scaleMin, scaleMax); });
  return true;
}

bool MoveToRandomOffset::FilterBody(BrushContext& context) {
  const float r = radius * (multiplyToBrushSize ? ToolScale(context) : 1.0f);
  context.ForEachUnCopiedToCanvasPoint(pointType, [r](Point& p) { p.Offset += Random::InsideUnitCircle() * r; });
  return true;
}

bool RandomScale::FilterBody(BrushContext& context) {
  const float scale = ToolScale(context);
  context.ForEachUnCopiedToCanvasPoint(pointType,
                                       [this, scale](Point& p) { p.Scale = Random::Range(scaleMin, scaleMax) * scale; });
  return true;
}

bool RandomRotation::FilterBody(BrushContext& context) {
  context.ForEachUnCopiedToCanvasPoint(pointType, [this](Point& p) { p.Rotation = Random::Range(minAngle, maxAngle); });
  return true;
}

bool RandomColor::FilterBody(BrushContext& context) {
  context.ForEachUnCopiedToCanvasPoint(pointType, [](Point& p) {
    // Separate declarators are evaluated left to right, so a seeded source gives the same colour
    // each time.
    const float r = Random::Value(), g = Random::Value(), b = Random::Value();
    p.PointColor.SetColor({r, g, b, 1});
  });
  return true;
}

bool RandomHue::FilterBody(BrushContext& context) {
  context.ForEachUnCopiedToCanvasPoint(pointType, [](Point& p) { p.PointColor.SetH(Random::Range(0.0f, 1.0f)); });
  return true;
}

bool RandomClippingMaskOnBeginning::FilterBody(BrushContext& context) {
  if (AtFirstInputPoint(context))
    _baseVector = {Random::Value() * 100, Random::Value() * 100};
  else
    _baseVector.y += engine::Time::DeltaTime() * 0.01f;
  context.ClippingMaskOffset = _baseVector;
  return true;
}

bool RandomTileTexOffsetOnBeginning::FilterBody(BrushContext& context) {
  if (!AtFirstInputPoint(context)) return true;
  // x drawn first: as two arguments of one call the draws' order would be the compiler's choice.
  const float x = Random::Value() * 100;
  const engine::Vector2 offset(x, Random::Value() * 100);
  // One offset, drawn before the loop, goes to all visited materials. Later calls in the stroke
  // return early and leave it in place.
  context.ForEachUnCopiedToCanvasPoint(pointType, [offset](Point& p) {
    if (p.Material) p.Material->SetTextureOffset(ShaderIds::TileTex(), offset);
  });
  return true;
}

}  // namespace tulvi::game::sketchbook
