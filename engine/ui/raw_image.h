#pragma once
// RawImage: any texture (a render texture too) drawn over the rectangle, with uvRect choosing the part
// shown (normalised texture coordinates, origin bottom-left).
#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace tulvi::engine {

class RawImage : public Graphic {
 public:
  Rect uvRect{0, 0, 1, 1};

  const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
  void SetTexture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }
  // Resizes the rectangle to the texture's size in pixels.
  void SetNativeSize();

  void PopulateMesh(UIMesh& mesh) override;
  std::shared_ptr<const Texture> MainTexture() const override { return _texture; }

 private:
  std::shared_ptr<const Texture> _texture;
};

}  // namespace tulvi::engine
