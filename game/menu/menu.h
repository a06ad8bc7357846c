#pragma once
// Menu: the data asset a main-screen game button carries: which game it starts and the scene it opens
// ("Data/Menu/Menu_WrongPicture", "Menu_Sketchbook", "Menu_Jigsaw").
#include <cstdint>

#include "engine/io/record.h"
#include "game/common/game_data.h"

namespace tulvi::game::menu {

// The main screen's header buttons, as their index.
enum class EMainButtonType : int32_t { MoreApp = 0, Youtube = 1, Character = 2, Option = 4 };

struct Menu : engine::DataAsset {
  common::GameData::EGameType gameType = common::GameData::EGameType::SketchBook;
  common::GameData::EScene moveScene = common::GameData::EScene::Main;
  TULVI_FIELDS(gameType, moveScene)
};

}  // namespace tulvi::game::menu
