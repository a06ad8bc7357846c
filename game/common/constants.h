#pragma once
// Constants: the preference key names, the names of data assets inside the content bundle (Bundle) and the
// two legal-page addresses.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/system_language.h"

namespace tulvi::game::common {

class Constants {
 public:
  Constants() = delete;

  // Preference keys (the names are the store's and must not change).
  static constexpr const char* CharacterIndex = "user_character_index";
  static constexpr const char* CharacterTutorial = "main_character_tutorial";
  static constexpr const char* VibratorKey = "vibrator_option_key";
  static constexpr const char* SingleMedalCount = "wrong_pick_single_success_count";
  static constexpr const char* VsMedalCount = "wrong_pick_vs_success_count";
  // Joined to the category index as "{0}_{1}": wrong_pick_medal_index_3.
  static constexpr const char* MedalIndex = "wrong_pick_medal_index";
  static constexpr const char* WrongPictureModeTutorial = "wrong_pick_mode_tutorial_intro";
  static constexpr const char* WrongPictureGameTutorial = "wrong_pick_game_tutorial_intro";
  static constexpr const char* WrongPictureHintCount = "wrong_pic_game_hint_count";
  static constexpr const char* JigsawPuzzleCount = "jigsaw_puzzle_count";
  static constexpr const char* JigsawPuzzleHint = "jigsaw_puzzle_game_hint";
  // {0} category index, {1} picture index.
  static constexpr const char* JigsawStarCount = "jigsaw_sub_star_count_{0}_{1}";
  static constexpr const char* JigsawTutorial = "jigsaw_tutorial_intro";
  static constexpr const char* SketchbookLastImage = "sketchbook_last_image_name";
  static constexpr const char* SketchbookTutorial = "sketchbook_game_tutorial_intro";
  static constexpr const char* EventPopUpFixedTime = "event_popup_fixed_time";
  static constexpr const char* AppPopUpFixedTime = "app_popup_fixed_time";
  static constexpr const char* PopUpIndex = "app_popup_index";
  static constexpr const char* NextPopUpTime = "next_popup_time";

  // Names of data assets in the content bundle, by category index 0..5 where listed so.
  struct Bundle {
    struct JigSaw {
      static constexpr std::array<const char*, 6> SubCategory = {"0.Habit_Jigsaw",    "1.Job_Jigsaw",
                                                                 "2.Dinosaur_Jigsaw", "3.Car_Jigsaw",
                                                                 "4.Animal_Jigsaw",   "5.Season_Jigsaw"};
      static constexpr std::array<const char*, 6> Game = {"0.Habit_Jigsaw_Game",    "1.Job_Jigsaw_Game",
                                                          "2.Dinosaur_Jigsaw_Game", "3.Car_Jigsaw_Game",
                                                          "4.Animal_Jigsaw_Game",   "5.Season_Jigsaw_Game"};
    };
    struct WrongPicture {
      struct Game {
        static constexpr const char* Single = "SingleStage";
        static constexpr const char* VSMode = "VsStage";
      };
    };
    struct Sketchbook {
      // {0} is the picture index (GameData::SketchBookSubIndex).
      static constexpr std::array<const char*, 6> Game = {"{0}_Sketch_Habit",    "{0}_Sketch_Job",
                                                          "{0}_Sketch_Dinosaur", "{0}_Sketch_Car",
                                                          "{0}_Sketch_Animal",   "{0}_Sketch_Season"};
      // The page asset of a category and picture ("" for a category outside 0..5).
      static std::string PageName(int category, int pictureIndex);
    };
  };

  // The alpha mask: the shader of masked sprites and the material of the mask's own quad.
  struct Mask {
    static constexpr const char* SHADER_PATH = "../Shader/Alpha-Mask-Background";
    static constexpr const char* MATERIAL_PATH = "../Material/Alpha-Mask-Material";
  };

  // Setting that holds the scheme and host of the legal pages ("https://www.example.com").
  static constexpr const char* LEGAL_PAGES_SETTING = "legal_pages_url";
  static constexpr const char* DEFAULT_LEGAL_PAGES_URL = "https://www.vornik.com";

  // Terms of service and privacy policy, in Korean or English by the system language; chosen once.
  static const std::string& ServiceUrl();
  static const std::string& PrivacyUrl();

  enum class ELegalPage { Service, Privacy };
  // The address of a legal page under base for a language (what ServiceUrl and PrivacyUrl are made of).
  static std::string LegalPageUrl(std::string_view base, engine::ESystemLanguage language, ELegalPage page);
  // The configured scheme and host: the setting when it is an https address (or http on this machine's
  // loopback, for local play), else the default, with any trailing '/' removed.
  static std::string LegalPagesBase();
};

}  // namespace tulvi::game::common
