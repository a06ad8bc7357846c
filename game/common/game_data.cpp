/*
 * Keeps progress as single integers and strings in the shared preference store, and picks the
 * strength of the opponent. Getters read the store afresh, so a value shows in the next read as
 * soon as it is set. Writes go through StoreInt, StoreString or Delete, which save before they
 * return. Indexed progress takes its key from one function for both reading and writing, so the
 * two cannot drift apart. The opponent draw works on process memory instead and leaves its result
 * in eAiSTep.
 */
#include "game/common/game_data.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/player_prefs.h"
#include "game/common/constants.h"
#include "game/common/number_text.h"
#include "game/common/sprite_character.h"

namespace tulvi::game::common {

using engine::Log;
using engine::PlayerPrefs;

namespace {

PlayerPrefs& Prefs() {
  return PlayerPrefs::Shared();
}

int GetInt(std::string_view key, int defaultValue) {
  return Prefs().GetInt(key, defaultValue);
}

}  // namespace

const std::string& GameData::SceneName(EScene scene) {
  // Static because a reference to it is returned; an ordinary local would be gone before the
  // caller reads it.
  static const std::string none;
  int index = static_cast<int>(scene);
  if (index < 0 || index >= SCENE_COUNT) return none;
  return Scene[index];
}

// Bands are 20 stages wide and include their upper end: stage 20 is still row 0, stage 21 is row
// 1, and everything from 101 on shares row 5. A negative stage also lands in row 0.
int GameData::AiStageRow(int stage) {
  if (stage <= 20) return 0;
  if (stage <= 40) return 1;
  if (stage <= 60) return 2;
  if (stage <= 80) return 3;
  if (stage <= 100) return 4;
  return 5;
}

void GameData::ApplyAiDraw(int stage, int a) {
  const int row = AiStageRow(stage);
  // Runs from the highest threshold down so that the first match is the strongest column reached.
  // At stage 30 (row 1) a draw of 55 fails 80 but passes 40, giving randAiIndex[1][1] = 3, which
  // is Step4. The comparison is strict: 1 to 40 take column 0, 41 to 80 column 1 and 81 to 99
  // column 2.
  for (int i = static_cast<int>(randAiProbability.size()) - 1; i >= 0; --i) {
    if (randAiProbability[i] < a) {
      eAiSTep = static_cast<EAiStep>(randAiIndex[row][i]);
      return;
    }
  }
}

void GameData::DrawAiStep(int stage) {
  ApplyAiDraw(stage, engine::Random::Range(0, 100));
}

// Each call saves on its own, so a method that stores several values saves several times.
void GameData::StoreInt(std::string_view key, int value) {
  Prefs().SetInt(key, value);
  Prefs().Save();
}

void GameData::StoreString(std::string_view key, std::string_view value) {
  Prefs().SetString(key, value);
  Prefs().Save();
}

void GameData::Delete(std::string_view key) {
  Prefs().DeleteKey(key);
  Prefs().Save();
}

std::string GameData::MedalKey(int index) {
  return fmt::format("{0}_{1}", Constants::MedalIndex, index);
}

std::string GameData::JigsawStarKey(int category, int subCategory) {
  // The pattern is a constant kept elsewhere, so it is parsed when the call runs; a malformed
  // pattern throws here instead of failing the build.
  return fmt::format(fmt::runtime(Constants::JigsawStarCount), category, subCategory);
}

int GameData::GetCharacterIndex() {
  return GetInt(Constants::CharacterIndex, 0);
}
void GameData::SetCharacterIndex(int index) {
  StoreInt(Constants::CharacterIndex, index);
}

// True while the tutorial is still to be shown; a missing key reads 0 and so counts as not done.
bool GameData::IsCharacterTutorial() {
  return GetInt(Constants::CharacterTutorial, 0) == 0;
}
void GameData::DoneCharacterTutorial() {
  StoreInt(Constants::CharacterTutorial, 1);
}

bool GameData::IsVibratorOn() {
  return GetInt(Constants::VibratorKey, 1) == 1;
}
void GameData::ChangeVibratorOption() {
  // The default 1 must match the one in IsVibratorOn: with nothing stored the option reads as on,
  // and the first toggle has to store 0.
  StoreInt(Constants::VibratorKey, GetInt(Constants::VibratorKey, 1) == 0 ? 1 : 0);
}

int GameData::GetSingleCount() {
  return GetInt(Constants::SingleMedalCount, 0);
}
void GameData::SetSingleCount(int count) {
  StoreInt(Constants::SingleMedalCount, count);
}

int GameData::GetVsCount() {
  // A damaged store may hold a negative count, which would build an empty versus board.
  return std::max(0, GetInt(Constants::VsMedalCount, 0));
}
void GameData::SetVsCount(int count) {
  // Only the upper end is limited here, so 125 is stored as 120; a negative count is stored as it
  // is and raised to 0 by GetVsCount.
  StoreInt(Constants::VsMedalCount, std::min(count, VS_COUNT_MAX));
}

bool GameData::GetMedalState(int index) {
  return GetInt(MedalKey(index), 0) == 1;
}
void GameData::SetMedalState(int index) {
  StoreInt(MedalKey(index), 1);
}

// Pending for any stored value but 1, whereas the character, jigsaw and sketchbook tutorials are
// pending only at 0.
bool GameData::IsWrongPicModeTutorial() {
  return GetInt(Constants::WrongPictureModeTutorial, 0) != 1;
}
void GameData::DoneWrongPicModeTutorial() {
  StoreInt(Constants::WrongPictureModeTutorial, 1);
}

bool GameData::IsWrongPicGameTutorial() {
  return GetInt(Constants::WrongPictureGameTutorial, 0) != 1;
}
void GameData::DoneWrongPicGameTutorial() {
  StoreInt(Constants::WrongPictureGameTutorial, 1);
}

int GameData::GetWrongPicHintCount() {
  // A damaged store may hold a negative count: rewarded adverts would then never bring a hint.
  return std::max(0, GetInt(Constants::WrongPictureHintCount, 6));
}
void GameData::SetWrongPicHintCount(int count) {
  StoreInt(Constants::WrongPictureHintCount, count);
}

int GameData::GetPuzzleCount() {
  return GetInt(Constants::JigsawPuzzleCount, 0);
}
void GameData::SetPuzzleCount(int index) {
  StoreInt(Constants::JigsawPuzzleCount, index);
}

bool GameData::IsJigsawHint() {
  return GetInt(Constants::JigsawPuzzleHint, 1) == 1;
}
void GameData::SetJigsawHint() {
  // The same default as in IsJigsawHint, so the first call on a fresh store turns the hint off.
  StoreInt(Constants::JigsawPuzzleHint, GetInt(Constants::JigsawPuzzleHint, 1) == 1 ? 0 : 1);
}

int GameData::GetJigsawStarCount(int category, int subCategory) {
  return GetInt(JigsawStarKey(category, subCategory), 0);
}
void GameData::SetJigsawStarCount(int category, int subCategory, int count) {
  StoreInt(JigsawStarKey(category, subCategory), count);
}

bool GameData::IsJigsawTutorial() {
  return GetInt(Constants::JigsawTutorial, 0) == 0;
}
void GameData::DoneJigsawTutorial() {
  StoreInt(Constants::JigsawTutorial, 1);
}

std::string GameData::GetLastImageName() {
  return Prefs().GetString(Constants::SketchbookLastImage, "");
}
void GameData::SetLastImageName(std::string_view name) {
  StoreString(Constants::SketchbookLastImage, name);
}

bool GameData::IsSketchbookTutorial() {
  return GetInt(Constants::SketchbookTutorial, 0) == 0;
}
void GameData::DoneSketchbookTutorial() {
  StoreInt(Constants::SketchbookTutorial, 1);
}

void GameData::SetEventFixedTime(std::string_view time) {
  if (time == "0") {
    Delete(Constants::EventPopUpFixedTime);
    return;
  }
  // HasKey comes first so that an absent key is never taken for a match through whatever GetString
  // returns for it. An equal date returns without a save.
  if (Prefs().HasKey(Constants::EventPopUpFixedTime) &&
      Prefs().GetString(Constants::EventPopUpFixedTime) == time)
    return;
  StoreString(Constants::EventPopUpFixedTime, time);
}

void GameData::SetAppFixedTime(std::string_view time) {
  if (time == "0") {
    Delete(Constants::AppPopUpFixedTime);
  } else {
    // Leaving here also skips the reset below, so repeating the stored date keeps the rotation
    // where it is. Passing "0" takes the other branch and resets even if no date was stored.
    if (Prefs().HasKey(Constants::AppPopUpFixedTime) &&
        Prefs().GetString(Constants::AppPopUpFixedTime) == time)
      return;
    StoreString(Constants::AppPopUpFixedTime, time);
  }
  StoreInt(Constants::PopUpIndex, 0);
  StoreString(Constants::NextPopUpTime, "0");
}

int GameData::GetPopUpIndex() {
  return GetInt(Constants::PopUpIndex, 0);
}
void GameData::SetPopUpIndex(int index) {
  StoreInt(Constants::PopUpIndex, index);
}

int64_t GameData::GetNextPopUpTime() {
  // The default "0" is itself a number, so a missing key gives 0 without the warning below.
  const std::string stored = Prefs().GetString(Constants::NextPopUpTime, "0");
  std::optional<int64_t> value = NumberText::ToNearestInt64(stored);
  if (!value) {
    // Only numbers are ever stored here; a damaged value makes the popups due rather than never.
    Log::Warning("{} holds \"{}\", not a number; reading 0", Constants::NextPopUpTime, stored);
    return 0;
  }
  return *value;
}
void GameData::SetNextPopUpTime(std::string_view time) {
  StoreString(Constants::NextPopUpTime, time);
}

}  // namespace tulvi::game::common
