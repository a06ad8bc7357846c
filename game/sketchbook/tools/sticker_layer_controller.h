#pragma once
// StickerLayerController: the stickers the stamp tool puts on the page, each a sprite object (its own box
// collider) above the paint and the outline, later stickers on top. They are not part of the paint, so
// undo leaves them alone; clearing the canvas removes them. Main thread.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "game/sketchbook/canvas/canvas_keeper.h"

namespace tulvi::engine {
class GameObject;
}

namespace tulvi::game::sketchbook {

class LineConfig;

class StickerLayerController : public engine::Component {
 public:
  // The tool settings whose texture is the sticker to place.
  engine::Ref<LineConfig> lineConfig;
  // The render layer of the stickers (the canvas cameras draw it).
  int renderLayer = 8;

  // A sticker of the current stamp texture at worldPosition; null (logged) without settings or texture.
  engine::GameObject* CreateStamp(engine::Vector3 worldPosition);
  // A sticker of texture (named after it) at worldPosition.
  engine::GameObject* CreateStamp(const engine::Texture2DPtr& texture, engine::Vector3 worldPosition);
  // Removes the topmost sticker under worldPosition (nothing else); false when there is none.
  bool RemoveStamp(engine::Vector3 worldPosition);
  void RemoveAll();
  int StickerCount() const;
  // The stickers bottom to top, by texture name and position.
  std::vector<CanvasKeeper::Sticker> Stickers() const;

 protected:
  void Start() override;

 private:
  int _sortingOrder = 0;
};

}  // namespace tulvi::game::sketchbook
