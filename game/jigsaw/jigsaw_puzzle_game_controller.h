#pragma once
// JigsawPuzzleGameController: runs the jigsaw scene around the board. It builds the board for the picture
// the sub-category screen chose with the stored piece count, lets the child change the count and switch
// the hint picture, answers every board event with a sound and a reaction of the child's character, and
// at the end of a picture celebrates, shows an interstitial and either closes the curtain and opens it on
// the category's next picture or, after the last one, returns to the sub-category screen. The pictures
// finished in a row are counted in GameData::JigsawSuccessCount for the stars. The scene builder fills the
// references; main thread.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "game/common/constants.h"
#include "game/jigsaw/jigsaw_puzzle.h"
#include "game/jigsaw/puzzle_data.h"

namespace tulvi::engine {
class Animator;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::common {
class UIButton;
}
namespace tulvi::game::guide {
class HandGuideClick;
}
namespace tulvi::game::menu {
struct StageMenu;
}
namespace tulvi::game::wrongpicture {
class BalloonController;
}

namespace tulvi::game::jigsaw {

class AnimationEndedEvent;
class HintToggle;
class PopupPuzzleCount;
class PuzzleCountButton;
class ScreenCoverController;

class JigsawPuzzleGameController : public engine::Component {
 public:
  static constexpr float TUTORIAL_DIM_ALPHA = 0.7f;
  static constexpr float TUTORIAL_DIM_SECONDS = 0.5f;
  static constexpr float JOY_SECONDS = 1;
  static constexpr float SUCCESS_JOY_SECONDS = 10;
  static constexpr float ENDING_BALLOON_DELAY = 1;
  static constexpr float ENDING_AD_DELAY = 5;
  static constexpr float NEXT_GAME_OPEN_DELAY = 0.5f;
  static constexpr float PARTICLE_EXTRA_SECONDS = 1;
  // The character stands this far (a share of its picture's height in pixels, in world units) above its
  // anchor.
  static constexpr float CHARACTER_RAISE = 0.85f * 0.0045f;

  // Seconds per frame of the character's animation.
  float _waitTime = 0.3f;
  // Picture list and music by category, joy voice (a number 1 to 3 follows) by character.
  static constexpr const auto& _arrBundleStageInfo = common::Constants::Bundle::JigSaw::Game;
  static constexpr std::array<const char*, 6> _arrBGM = {"bgm_find_wrong_habit",  "bgm_find_wrong_job",
                                                         "bgm_find_wrong_dino",   "bgm_find_wrong_car",
                                                         "bgm_find_wrong_animal", "bgm_find_wrong_season"};
  static constexpr std::array<const char*, 4> _arrCharacterSound = {"eff_moxi_joy_0", "eff_zeda_joy_0",
                                                                    "eff_vilo_joy_0", "eff_tobtob_joy_0"};
  static constexpr std::array<const char*, 6> CONTENT_NAMES = {
      "jigsaw_habit", "jigsaw_job", "jigsaw_dino", "jigsaw_car", "jigsaw_animal", "jigsaw_season"};

  // --- Scene references ---
  engine::Ref<common::UIButton> backButton;
  engine::Ref<ScreenCoverController> screenCover;
  engine::Ref<wrongpicture::BalloonController> balloonController;
  engine::Ref<JigsawPuzzle> puzzle;
  std::vector<PuzzleData> puzzleData;
  engine::Ref<engine::SpriteRenderer> background;
  engine::Ref<HintToggle> hintToggle;
  engine::Ref<PuzzleCountButton> puzzleCountButton;
  engine::Ref<PopupPuzzleCount> popupPuzzleCount;
  engine::Ref<engine::Animator> changeAnimation;
  engine::Ref<AnimationEndedEvent> changeAnimationEnded;
  std::string correctParticleTemplate;
  std::string bingoParticleTemplate;
  engine::Ref<engine::ParticleSystem> popParticle;
  engine::Ref<engine::ParticleSystem> endingParticle;
  engine::Ref<engine::GameObject> tutorialMaskRoot;
  engine::Ref<engine::SpriteRenderer> tutorialMaskBackground;
  engine::Ref<guide::HandGuideClick> handGuide;
  engine::Ref<engine::SpriteRenderer> character;
  engine::Ref<engine::Transform> characterAnchor;

  // --- Handlers (connected while enabled) ---
  void OnClickPuzzleCount();
  void OnClosePopup(EPuzzleCount count);
  void OnToggleHint(bool show);
  void OnActionEvent(EPuzzleEvent event);
  void OnCorrectEvent(engine::Vector3 position);
  void OnBingoEvent(const std::vector<engine::Vector3>& positions);
  void OnChangeAnimationEnded();
  void OnNextGame();

  // The music, analytics content name and picture list of a category ("" outside 0..5).
  static std::string BgmFor(int category);
  static std::string ContentNameFor(int category);
  static std::string StageAssetFor(int category);
  // The emission shape of a bingo line's particle: BINGO_LINE_LENGTH along the line, the count's cell
  // across it.
  static engine::Vector2 BingoShapeScale(EPuzzleCount count, bool horizontal);
  static constexpr float BINGO_LINE_LENGTH = 7;

  // --- State, for tests ---
  EPuzzleCount CurrentCount() const { return _currentCount; }
  bool IsCharacterJoy() const { return _isCharacterJoy; }
  bool IsEndGame() const { return _endGame; }
  bool IsTutorial() const { return _tutorial; }
  const std::shared_ptr<menu::StageMenu>& GameStage() const { return _gameStage; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Builds the board of the current picture with the stored count (six pieces when it names none).
  void InitPuzzle();
  // The board again from nothing: same picture index, the stored count; the side bar filled.
  void ResetPuzzle();
  void TutorialOpenPopupState(bool on);
  void SetCountAndHintInput(bool enabled);
  void SetBackButtonEnabled(bool enabled);

  void StartIdle();
  void StartJoy(float seconds, bool thenIdle);
  void ShowCharacterFrame(const std::vector<engine::SpritePtr>& frames, int& frame);
  engine::Task CAnimCharacterIdle();
  engine::Task CAnimCharacterJoy(float limit, bool thenIdle);

  void PlayParticleAt(const std::string& templatePath, engine::Vector3 position,
                      const engine::Vector2* shapeScale);
  engine::Task CEnding();
  void AfterAdEnding();
  void LeaveToSubCategory();
  void StopEndingEffects();

  std::shared_ptr<menu::StageMenu> _gameStage;
  std::vector<engine::SpritePtr> _sprIdle;
  std::vector<engine::SpritePtr> _sprJoy;
  int _idleFrame = 0;
  int _joyFrame = 0;
  bool _isCharacterJoy = false;
  bool _endGame = false;
  bool _tutorial = false;
  // No playable picture was handed over: the scene goes back at once.
  bool _noPicture = false;
  // Leaving has begun: nothing of the ending or the curtain runs on.
  bool _leaving = false;
  EPuzzleCount _currentCount = EPuzzleCount::Piece6;
  engine::CoroutineHandle _cCharacter;
  engine::CoroutineHandle _cEnding;
  std::vector<engine::Connection> _connections;
};

}  // namespace tulvi::game::jigsaw
