#pragma once
// WrongPictureGameController: drives the spot-the-difference scene in single play (twenty numbered stages
// of one category, a star per difference, a medal after the last) and versus play (first to five finds
// against the simulated opponent). It sets each stage up from the stage data, tests every new press from
// InputManager against the hit areas of both pictures, plays the success and miss feedback, runs the hint
// rule, the first-time tutorial and the stage end with its popups, and returns to the menu through an
// interstitial advert. The scene builder fills the references; main thread.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"
#include "game/input/input_manager.h"
#include "game/wrongpicture/wrong_pic_game_data.h"
#include "game/wrongpicture/wrong_target.h"

namespace tulvi::engine {
class Animator;
class BoxCollider2D;
class Camera;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace tulvi::engine

namespace tulvi::game::common {
class UIButton;
}

namespace tulvi::game::wrongpicture {

class BalloonController;
class FakeAiSeeker;
class HintButtonController;
class IconVsGauge;
class PopUpMedal;
class PopUpNext;
class PopUpVsEnd;
class PopupHint;
class PsbGenerator;
class StarController;
class VsDisplay;
class WrongTutorialController;

class WrongPictureGameController : public engine::Component {
 public:
  static constexpr const char* LEVEL_FORMAT = "Level {0}/20";
  // The caption's text key; LEVEL_FORMAT stands in while no text table is read.
  static constexpr const char* LEVEL_KEY = "level";
  static constexpr int VS_WIN_COUNT = 5;
  static constexpr int SUCCESS_Z_ORDER = 50;
  static constexpr float STAGE_END_DELAY = 0.8f;
  static constexpr float COUNT_DOWN_DELAY = 0.8f;
  static constexpr float ENDING_CLOSE_DELAY = 5.0f;
  // Squared world distance from the first difference within which the tutorial's tap counts.
  static constexpr float TUTORIAL_TAP_RANGE = 0.3f;
  static constexpr float REFERENCE_ASPECT = 1.7777778f;

  // --- Scene references ---
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::GameObject> objBackground;  // shaken on repeated misses
  std::string hintEffectTemplate;
  engine::Ref<engine::GameObject> objParentHint;
  engine::Ref<common::UIButton> backButton;
  engine::Ref<engine::GameObject> objPsbRoot;
  engine::Ref<engine::GameObject> gizmoLeftPsd;
  engine::Ref<engine::GameObject> gizmoRightPsd;
  std::array<engine::Ref<engine::GameObject>, 2> objHeaderUI;  // [0] single, [1] versus
  engine::Ref<StarController> starController;
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::GameObject> objCountDown;
  engine::Ref<engine::Text> txtVsStage;
  engine::Ref<IconVsGauge> iconVsUserGauge;
  engine::Ref<IconVsGauge> iconVsAiGauge;
  engine::Ref<FakeAiSeeker> fakeAiSeeker;
  std::string missMarkTemplate;
  std::string successMarkTemplate;
  engine::Ref<engine::GameObject> objSuccessRoot;
  engine::Ref<PopUpNext> popUpNext;
  engine::Ref<PopUpVsEnd> popUpVsEnd;
  engine::Ref<PopUpMedal> popupMedal;
  engine::Ref<PopupHint> popupHint;
  engine::Ref<BalloonController> balloonController;
  engine::Ref<VsDisplay> vsDisplay;
  engine::Ref<engine::ParticleSystem> particleFanfare;
  engine::Ref<engine::ParticleSystem> particleSpread;
  engine::Ref<engine::GameObject> objTutorial;
  // Stage data of the two modes; loaded by name from the content bundle when left empty.
  WrongPicGameDataPtr _singlePsbData;
  WrongPicGameDataPtr _vsPsbData;

  // --- Entry points ---
  // Next stage (single: the next-stage popup's button; versus: after a win), through an interstitial.
  void SetNextStage();
  // Versus after a loss: the same stage again with a new opponent step and new differences.
  void Restart();
  // The hint button: markers start at objRoot.
  void ShowHint(engine::GameObject* objRoot);
  // The count-down's end.
  void OnStartGameFromAnim();
  // The opponent claims a difference.
  void OnAiFoundAnswer();
  // Every new press from InputManager.
  void OnClickedDisplay(input::ETouchType kind, engine::Vector3 position);

  // The spot of the other picture that matches p (world), through the camera, allowing for bars on
  // screens wider than 16:9.
  engine::Vector3 GetSymmetryPosition(engine::Vector3 p) const;
  // Half the extra width of a screen wider than 16:9, in pixels; 0 otherwise.
  static float GetInterpolation(float width, float height);
  // Music of the mode and category ("" for another category).
  static std::string GetBGMFile();
  // Analytics content name of the mode and category ("" for another category).
  static std::string GetContentName();

  bool IsComplete() const;
  bool IsFound(const std::string& name) const;
  bool IsHint(const std::string& name) const;

  // --- State, for tests and tools ---
  int CurrentStage() const { return _currentStage; }
  int StageSuccessCountByData() const { return _stageSuccessCountByData; }
  int SuccessUserCount() const { return _successUserCount; }
  int SuccessAiCount() const { return _successAiCount; }
  int CurrentHintCount() const { return _currentHintCount; }
  bool IsGameStart() const { return _isGameStart; }
  bool IsTutorial() const { return _isTutorial; }
  bool IsPreventionOfConsecutiveHits() const { return _isPreventionOfConsecutiveHits; }
  bool IsBlockAnimating() const { return _isBlockAnimating; }
  const std::vector<WrongTarget>& Targets() const { return _wrongTargets; }
  const std::vector<LayeredPicturePtr>& Templates() const { return _psbCacheData; }
  PsbGenerator* GeneratorLeft() const;
  PsbGenerator* GeneratorRight() const;
  HintButtonController* HintButton() const;
  WrongTutorialController* Tutorial() const;
  bool IsIdlePulseRunning() const { return _cUserInputTimer.IsRunning(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool IsVersus() const;
  engine::Task CStartScene();
  void SetStageInfo();
  void SetGameStageByData();
  void BuildPicturePair(const LayeredPicturePtr& picture, const std::vector<int>& active);
  void StartCountDown(bool firstStage);
  engine::Task CCountDown(float delay, bool firstStage);
  void SetBackButtonEnabled(bool enabled);

  // A press on the play field: a difference found on either picture, else a miss.
  void CheckColliders(engine::Vector2 position);
  bool IsTutorialAnswerPosition(engine::Vector2 position);
  // Where the tutorial points: the first difference on the wrong picture, or on the answer picture when
  // the wrong one no longer shows it (a vanished prop).
  engine::Vector2 TutorialPoint() const;
  WrongTarget* FindTarget(const std::string& name);
  void ShowWrongEffect(engine::Vector3 position);
  engine::Task CConsecutiveHitWindow();
  void ShowDisplayShaking();
  void ShowSuccessEffect(engine::BoxCollider2D* area, int successIndex, bool fromAi);
  void OnStarLanded(int successIndex, bool fromAi);
  void DestroyHintMarkers(const std::string& name);
  void PlaceMissMark(engine::Vector3 position);

  engine::Task CStageEnd();
  engine::Task CEndingClose();
  void AfterSetNextStage();
  void GameClose(bool isEnding);
  void AfterGameClose(bool isEnding);
  void ShowHintMarkers(engine::GameObject* objRoot);
  void OnRewardResult(int result);
  void StartUserInputTimer();
  void StopUserInputTimer();
  engine::Task CUserInputTimer();

  engine::Ref<WrongTutorialController> _tutorialController;
  bool _isTutorial = false;
  int _currentStage = 0;
  int _stageSuccessCountByData = 0;
  int _successZOrder = SUCCESS_Z_ORDER;
  int _successUserCount = 0;
  int _successAiCount = 0;
  std::vector<LayeredPicturePtr> _psbCacheData;
  float _halfWidth = 0;
  engine::Ref<engine::GameObject> _objPsbLeft;
  engine::Ref<engine::GameObject> _objPsbRight;
  engine::Ref<PsbGenerator> _generatorLeft;
  engine::Ref<PsbGenerator> _generatorRight;
  engine::Ref<HintButtonController> _hintButtonController;
  float _touchBlockTime = 2;
  bool _isGameStart = false;
  bool _isPreventionOfConsecutiveHits = false;
  bool _isBlockAnimating = false;
  bool _isFirstGame = true;
  engine::Ref<engine::Animator> _animatorCount;
  std::vector<WrongTarget> _wrongTargets;
  int _currentHintCount = 0;
  float _waitingTime = 4;
  engine::CoroutineHandle _cUserInputTimer;

  engine::CoroutineHandle _cStart;
  engine::CoroutineHandle _cCountDown;
  engine::CoroutineHandle _cConsecutive;
  engine::CoroutineHandle _cStageEnd;
  engine::Sequence _shake;
  uint64_t _touchListener = 0;
};

}  // namespace tulvi::game::wrongpicture
