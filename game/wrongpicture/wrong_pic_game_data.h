#pragma once
// WrongPicGameData: the stage data of spot-the-difference, a data asset of the content bundle ("SingleStage"
// with one entry per category, "VsStage" whose first entry holds the versus pictures).
#include <memory>
#include <vector>

#include "engine/io/record.h"
#include "engine/render/sprite.h"
#include "game/wrongpicture/layered_picture.h"

namespace tulvi::game::wrongpicture {

struct WrongPicGameData : engine::DataAsset {
  // How many differences a stage asks for.
  struct StageInfo {
    int stageStep = 0;     // stage number from 0
    int successCount = 0;  // differences active and to be found, at most 9
    TULVI_FIELDS(stageStep, successCount)
  };

  struct Data {
    engine::SpritePtr sprMedal;  // shown after the category's last stage
    int gameIndex = 0;           // category index
    std::vector<StageInfo> stage;
    std::vector<LayeredPicturePtr> stagePsbFiles;  // one template per stage, in stage order
    TULVI_FIELDS(sprMedal, gameIndex, stage, stagePsbFiles)
  };

  std::vector<Data> gameData;
  TULVI_FIELDS(gameData)
};

using WrongPicGameDataPtr = std::shared_ptr<WrongPicGameData>;

}  // namespace tulvi::game::wrongpicture
