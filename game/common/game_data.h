#pragma once
// GameData: what outlives a scene. The transient members are what one screen hands to the next (which
// game, category, picture, opponent); they live for the process and are never stored. The accessors read
// and write the progress kept in the preference store; every write through them is committed at once.
// Class-wide members only; main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tulvi::game::common {

class SpriteCharacter;

class GameData {
 public:
  GameData() = delete;

  enum class EGameType : int32_t { SketchBook = 0, WrongPicture = 1, JigsawPuzzle = 2 };
  enum class EScene : int32_t {
    Main = 0,
    Category = 1,
    VSMode = 2,
    SubCategoryJigsaw = 3,
    SubCategorySketch = 4,
    WrongPicture = 5,
    JigSawPuzzle = 6,
    SketchBook = 7,
    SketchEnding = 8,
    BookPage = 9,
  };
  enum class ESpotMode : int32_t { Single = 0, VSMode = 1 };
  enum class EAiStep : int32_t {
    Step1 = 0,
    Step2,
    Step3,
    Step4,
    Step5,
    Step6,
    Step7,
    Step8,
    Step9,
    Step10,
    Step11,
    Step12,
    HellMode = 12,
  };

  // Shared animation durations in seconds.
  struct GameConstants {
    static constexpr float StickerAttachDuration = 0.05f;
    static constexpr float StickerReturnDuration = 0.12f;
    static constexpr float FadeUITime = 1.5f;
    static constexpr float PopupOpenDuration = 0.25f;
    static constexpr float PopupHideDuration = 0.25f;
    static constexpr float PressScaleDuration = 0.1f;
  };

  static constexpr int SCENE_COUNT = 10;
  static constexpr int CHARACTER_COUNT = 4;
  static constexpr int CATEGORY_COUNT = 6;
  // The most versus wins that are counted ("{0}/120" on the mode screen).
  static constexpr int VS_COUNT_MAX = 120;

  // Transient state, in the order the screens hand it over.
  static inline EGameType GameType = EGameType::SketchBook;
  static inline int GameIndex = 0;
  static inline const std::array<std::string, SCENE_COUNT> Scene = {"01.MainScene",
                                                                    "02.CategoryScene",
                                                                    "02.ModeScene",
                                                                    "02.SubCategoryJigsawScene",
                                                                    "02.SubCategorySketchScene",
                                                                    "03.WrongPicGameScene",
                                                                    "04.JigSawPuzzleScene",
                                                                    "05.SketchbookScene",
                                                                    "06.SketchbookEndingScene",
                                                                    "07.BookPageScene"};
  static inline ESpotMode SpotGameMode = ESpotMode::Single;
  static inline bool IsStageComplete = false;
  static inline int AiBotIndex = 0;
  // Thresholds of the opponent-strength draw, by draw column.
  static constexpr std::array<int, 3> randAiProbability = {0, 40, 80};
  // Opponent step (EAiStep value) by stage band (rows) and draw column.
  static constexpr std::array<std::array<int, 3>, 6> randAiIndex = {{
      {0, 1, 2},
      {2, 3, 4},
      {4, 5, 6},
      {6, 7, 8},
      {8, 9, 10},
      {10, 10, 11},
  }};
  static inline EAiStep eAiSTep = EAiStep::Step1;
  static inline int JigsawStartIndex = 0;
  static inline int JigsawSubIndex = 0;
  static inline int JigsawSuccessCount = 0;
  static inline int SketchBookSubIndex = 0;
  static inline bool SaveNewImage = false;
  static inline bool ScreenZoomInOut = false;
  // The four characters' artwork, filled by Util::SetCharacterData; empty slots until then.
  static inline std::array<std::shared_ptr<SpriteCharacter>, CHARACTER_COUNT> SpriteCharacterData{};

  // The scene name of a table entry ("" for a value outside the table).
  static const std::string& SceneName(EScene scene);

  // Opponent-strength draw: draws a in 0..99 and applies it (see ApplyAiDraw).
  static void DrawAiStep(int stage);
  // The row of randAiIndex for a stage number counted from 0.
  static int AiStageRow(int stage);
  // Sets eAiSTep from the draw a (0..99) at stage: the first column, from the last, whose threshold lies
  // below a. a = 0 leaves eAiSTep as it was.
  static void ApplyAiDraw(int stage, int a);

  // Persisted progress. Getters return the stored value or the default; setters commit at once.
  static int GetCharacterIndex();
  static void SetCharacterIndex(int index);
  static bool IsCharacterTutorial();
  static void DoneCharacterTutorial();
  static bool IsVibratorOn();
  static void ChangeVibratorOption();
  static int GetSingleCount();
  static void SetSingleCount(int count);
  // Never below 0.
  static int GetVsCount();
  // Stores the smaller of count and VS_COUNT_MAX.
  static void SetVsCount(int count);
  // Medal of a category (0..5): earned once stored as 1.
  static bool GetMedalState(int index);
  static void SetMedalState(int index);
  static bool IsWrongPicModeTutorial();
  static void DoneWrongPicModeTutorial();
  static bool IsWrongPicGameTutorial();
  static void DoneWrongPicGameTutorial();
  // Never below 0.
  static int GetWrongPicHintCount();
  static void SetWrongPicHintCount(int count);
  // Index into the selectable jigsaw piece counts.
  static int GetPuzzleCount();
  static void SetPuzzleCount(int index);
  static bool IsJigsawHint();
  // Toggles the jigsaw hint.
  static void SetJigsawHint();
  static int GetJigsawStarCount(int category, int subCategory);
  static void SetJigsawStarCount(int category, int subCategory, int count);
  static bool IsJigsawTutorial();
  static void DoneJigsawTutorial();
  static std::string GetLastImageName();
  static void SetLastImageName(std::string_view name);
  static bool IsSketchbookTutorial();
  static void DoneSketchbookTutorial();
  // "0" forgets the stored date; another date than the stored one is stored. Nothing else changes.
  static void SetEventFixedTime(std::string_view time);
  // As SetEventFixedTime, and when the date was forgotten or changed the promotional popup rotation starts
  // over (index 0) and is due at once (next popup time "0").
  static void SetAppFixedTime(std::string_view time);
  static int GetPopUpIndex();
  static void SetPopUpIndex(int index);
  // The stored next popup time (milliseconds on the server's clock) as the nearest whole number; decimal
  // and exponent forms are read, halves go to the even neighbour, and text that is not a number reads 0.
  static int64_t GetNextPopUpTime();
  // Stores the text unchanged.
  static void SetNextPopUpTime(std::string_view time);

  // Preference keys joined with an index.
  static std::string MedalKey(int index);
  static std::string JigsawStarKey(int category, int subCategory);

 private:
  static void StoreInt(std::string_view key, int value);
  static void StoreString(std::string_view key, std::string_view value);
  static void Delete(std::string_view key);
};

}  // namespace tulvi::game::common
