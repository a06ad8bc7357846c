/*
 * Draws a texture, or the part of it that uvRect selects, as one quad over the whole rectangle,
 * and can size that rectangle to the texture.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace tulvi::engine {

void RawImage::SetNativeSize() {
  RectTransform* rt = GetRectTransform();
  if (!rt || !_texture) return;
  // Scaled by the visible part: a texture 256 wide with a uvRect width of 0.5 gives 128.
  rt->SetSizeWithCurrentAnchors(ERectAxis::Horizontal, static_cast<float>(_texture->width()) * uvRect.width);
  rt->SetSizeWithCurrentAnchors(ERectAxis::Vertical, static_cast<float>(_texture->height()) * uvRect.height);
}

void RawImage::PopulateMesh(UIMesh& mesh) {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const Rect r = rt->GetRect();
  mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uvRect.xMin(), uvRect.yMin()},
               {uvRect.xMax(), uvRect.yMax()}, Color32::From(DrawColor()));
}

}  // namespace tulvi::engine
