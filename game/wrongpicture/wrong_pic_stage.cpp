/*
 * Answers the stage questions with static functions that keep no state: callers pass in the stage
 * data, the list or the previous count. One visit mixes its pictures once with PermuteTemplates,
 * then each stage asks for its count, its difference numbers and its picture.
 */
#include "game/wrongpicture/wrong_pic_stage.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace tulvi::game::wrongpicture {

bool WrongPicStage::CheckGameData(const WrongPicGameData* data, int index) {
  if (data) {
    for (const WrongPicGameData::Data& entry : data->gameData) {
      if (entry.gameIndex == index) return true;
    }
  }
  engine::Log::Error(
      "Game data is not correct: no stage entry for category {0}. Check the stage data asset or the game "
      "state.",
      index);
  return false;
}

// Swapping only reorders 0..8, so the numbers stay distinct. If the mixed list begins 7, 1, 4, a
// count of 3 returns 1, 4, 7. A count of 12 is clamped to 9, a negative one to 0.
std::vector<int> WrongPicStage::GetTargetData(int count) {
  std::vector<int> numbers(MAX_DIFFERENCES);
  std::iota(numbers.begin(), numbers.end(), 0);
  for (int i = 0; i < MAX_DIFFERENCES; ++i) {
    const int a = engine::Random::Range(0, MAX_DIFFERENCES);
    const int b = engine::Random::Range(0, MAX_DIFFERENCES);
    std::swap(numbers[a], numbers[b]);
  }
  numbers.resize(static_cast<size_t>(std::clamp(count, 0, MAX_DIFFERENCES)));
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// Range leaves out its upper bound, so i never swaps with itself. For A B C, drawing 0 twice gives
// C B A and then B C A. A single entry stays put.
void WrongPicStage::PermuteTemplates(std::vector<LayeredPicturePtr>& list) {
  for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
    const int j = engine::Random::Range(0, i);
    std::swap(list[i], list[j]);
  }
}

// With entries for stage 0 (3) and stage 2 (5), stage 1 keeps the 3 passed as previous.
int WrongPicStage::StageSuccessCount(std::span<const WrongPicGameData::StageInfo> stages, int stage,
                                     int previous) {
  int count = previous;
  for (const WrongPicGameData::StageInfo& info : stages) {
    if (info.stageStep == stage) count = info.successCount;
  }
  return count;
}

LayeredPicturePtr WrongPicStage::TemplateForStage(std::span<const LayeredPicturePtr> list, int stage,
                                                  bool versus) {
  // Negative stages must be caught before the cast to size_t turns them into huge positions. With
  // five pictures, stage 7 gives entry 2 in versus and null in single play.
  if (list.empty() || stage < 0) return nullptr;
  const size_t size = list.size();
  if (versus) return list[static_cast<size_t>(stage) % size];
  return static_cast<size_t>(stage) < size ? list[static_cast<size_t>(stage)] : nullptr;
}

}  // namespace tulvi::game::wrongpicture
