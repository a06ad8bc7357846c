#pragma once
// SubMenu: a game's category list for the category screen ("Data/Menu/SubMenu_WrongPicture", "_Jigsaw",
// "_Sketchbook"): the screen's background and one entry per category, in category order.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/record.h"
#include "engine/render/sprite.h"

namespace tulvi::game::menu {

struct CategoryData {
  engine::SpritePtr img;  // the icon picture
  std::string title;      // not read by the screens: titles come from the text table
  int index = 0;          // the category number
  bool hasMetal = false;  // not read by the screens
  engine::SpritePtr sprMedal;
  TULVI_FIELDS(img, title, index, hasMetal, sprMedal)
};

struct SubMenu : engine::DataAsset {
  engine::SpritePtr background;
  std::vector<std::shared_ptr<CategoryData>> listData;
  TULVI_FIELDS(background, listData)
};

}  // namespace tulvi::game::menu
