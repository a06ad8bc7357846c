#pragma once
// LayeredPicture: a spot-the-difference picture template of the content bundle ("WrongPic_Habit_00", ...):
// its layers back to front, each a sprite at a position from the picture's centre. Layers named
// "target_n" and "wrong_n" (n = 0..8) form the differences; every other layer is scenery.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/record.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class GameObject;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::wrongpicture {

struct LayeredPicture : engine::DataAsset {
  struct Layer {
    std::string name;
    engine::SpritePtr sprite;
    engine::Vector2 position{0, 0};  // world units from the picture's centre, y up
    TULVI_FIELDS(name, sprite, position)
  };

  int width = 0;  // pixels
  int height = 0;
  float pixelsPerUnit = 100;
  std::vector<Layer> layers;
  TULVI_FIELDS(width, height, pixelsPerUnit, layers)

  // The picture as an object under parent at the world position: one child per layer, in layer order,
  // each with a sprite renderer drawn in that order under the picture's sorting group. Main thread.
  engine::GameObject* Instantiate(engine::Transform* parent, engine::Vector3 position) const;
};

using LayeredPicturePtr = std::shared_ptr<LayeredPicture>;

}  // namespace tulvi::game::wrongpicture
