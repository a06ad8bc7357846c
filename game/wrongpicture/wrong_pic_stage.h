#pragma once
// The stage rules of spot-the-difference over the stage data: which category entry exists, how many
// differences a stage asks for, the order of the pictures in one visit and which differences are active.
// Draws use the engine's shared Random.
#include <span>
#include <vector>

#include "game/wrongpicture/wrong_pic_game_data.h"

namespace tulvi::game::wrongpicture {

class WrongPicStage {
 public:
  WrongPicStage() = delete;

  // Difference numbers run from 0 to MAX_DIFFERENCES - 1.
  static constexpr int MAX_DIFFERENCES = 9;
  // Versus stages make every difference active.
  static constexpr int VS_SUCCESS_COUNT = 9;

  // True when an entry of data has gameIndex == index (entries are still addressed by position). Logs an
  // error when there is none.
  static bool CheckGameData(const WrongPicGameData* data, int index);
  // The active difference numbers of a stage: 0..8 mixed by nine swaps of two positions drawn from 0..8,
  // the first count of them, sorted ascending.
  static std::vector<int> GetTargetData(int count);
  // Mixes the list in place so that no entry keeps its place: from the last index down to 1, swap entry i
  // with an entry drawn from 0..i-1.
  static void PermuteTemplates(std::vector<LayeredPicturePtr>& list);
  // successCount of the last StageInfo whose stageStep is stage; previous when none is.
  static int StageSuccessCount(std::span<const WrongPicGameData::StageInfo> stages, int stage, int previous);
  // The picture of a stage: single play the entry at the stage's position (null past the end), versus
  // the entry at stage modulo the list's length (null for an empty list).
  static LayeredPicturePtr TemplateForStage(std::span<const LayeredPicturePtr> list, int stage, bool versus);
};

}  // namespace tulvi::game::wrongpicture
