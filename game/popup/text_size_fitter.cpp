/*
 * Fits a rectangle to its preferred size, one axis per layout call; the width has to be settled
 * first, since wrapping decides the height.
 */
#include "game/popup/text_size_fitter.h"

#include <algorithm>

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::game::popup {

using engine::ERectAxis;
using engine::LayoutUtility;
using engine::RectTransform;

void TextSizeFitter::SetLayoutHorizontal() {
  auto* rect = dynamic_cast<RectTransform*>(GetTransform());
  if (!rect) return;
  float width = LayoutUtility::GetPreferredWidth(rect);
  // With maxWidth 600, a preferred width of 850 becomes 600; with 0 it stays 850.
  if (maxWidth > 0) width = std::min(width, maxWidth);
  // An unchanged width is not written again.
  if (rect->Size().x != width) rect->SetSizeWithCurrentAnchors(ERectAxis::Horizontal, width);
}

void TextSizeFitter::SetLayoutVertical() {
  auto* rect = dynamic_cast<RectTransform*>(GetTransform());
  if (!rect) return;
  const float height = LayoutUtility::GetPreferredHeight(rect);
  if (rect->Size().y != height) rect->SetSizeWithCurrentAnchors(ERectAxis::Vertical, height);
}

}  // namespace tulvi::game::popup
