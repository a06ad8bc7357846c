#pragma once
// Tween shortcuts of SpriteRenderer: colour and alpha. Each targets the renderer (KillTarget, DOKill) and
// dies quietly when it is destroyed.
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace tulvi::engine {

class SpriteRenderer;

// Colour (alpha included) to end.
Tween DOColor(SpriteRenderer& r, const Color& end, float duration);
// Alpha alone to end.
Tween DOFade(SpriteRenderer& r, float end, float duration);
// Kills every root tween targeting r (completing them first when asked); returns how many.
int DOKill(SpriteRenderer& r, bool complete = false);

}  // namespace tulvi::engine
