#pragma once
// StageMenu: the pictures of one category for a sub-category screen (the jigsaw's from the content bundle,
// "0.Habit_Jigsaw" ...; the sketchbook's "Data/Menu/StageMenu_Sketch_Habit" ...).
#include <memory>
#include <vector>

#include "engine/io/record.h"
#include "engine/render/sprite.h"

namespace tulvi::game::menu {

struct SubCategoryData {
  engine::SpritePtr img;  // the picture
  int index = 0;          // the picture number
  TULVI_FIELDS(img, index)
};

struct StageMenu : engine::DataAsset {
  engine::SpritePtr background;
  std::vector<std::shared_ptr<SubCategoryData>> listData;
  TULVI_FIELDS(background, listData)
};

}  // namespace tulvi::game::menu
