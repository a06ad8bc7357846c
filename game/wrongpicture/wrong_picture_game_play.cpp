// WrongPictureGameController: taps on the pictures, finds, misses and the opponent's claims.
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_group.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/success_effect.h"
#include "game/native/native_manager.h"
#include "game/native/native_message_bridge.h"
#include "game/wrongpicture/fake_ai_seeker.h"
#include "game/wrongpicture/hint_button_controller.h"
#include "game/wrongpicture/hint_effect.h"
#include "game/wrongpicture/icon_vs_gauge.h"
#include "game/wrongpicture/psb_generator.h"
#include "game/wrongpicture/star_controller.h"
#include "game/wrongpicture/wrong_picture_game_controller.h"
#include "game/wrongpicture/wrong_tutorial_controller.h"

namespace tulvi::game::wrongpicture {

using common::AudioManager;
using common::GameData;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 Flat(Vector3 p) {
  return {p.x, p.y};
}

// The press lies inside or on the edge of the rectangle: its closest point is the press itself.
bool Contains(const engine::BoxCollider2D& area, Vector2 p) {
  return area.OverlapPoint(p);
}

}  // namespace

// Presses count only while the stage runs and is undecided. In the tutorial only a press near
// TutorialPoint at step 0 counts; others are dropped without a miss and without
// StartUserInputTimer.
void WrongPictureGameController::OnClickedDisplay(input::ETouchType kind, Vector3 position) {
  if (kind == input::ETouchType::UI || !_isGameStart || IsComplete()) return;
  const Vector2 p = Flat(position);
  if (_isTutorial) {
    WrongTutorialController* tutorial = _tutorialController.Get();
    if (!tutorial || tutorial->GetStep() != 0 || _wrongTargets.empty()) return;
    const Vector2 d = p - TutorialPoint();
    // The left side is a squared distance, so TUTORIAL_TAP_RANGE is one too: a press 0.3 across
    // and 0.4 up gives 0.25, not 0.5. IsTutorialAnswerPosition must stay last because it records
    // the find when it succeeds.
    if (d.x * d.x + d.y * d.y >= TUTORIAL_TAP_RANGE || !IsTutorialAnswerPosition(p)) return;
    tutorial->Hide({});
    tutorial->SetStep(1);
    // Set ahead of the star's landing: OnStarLanded then calls Show, which uses this target and
    // step 1 to point at the hint button.
    if (HintButtonController* hint = _hintButtonController.Get())
      tutorial->_target = hint->GetButtonPosition();
    return;
  }
  StartUserInputTimer();
  CheckColliders(p);
}

// A press ends as a new find, as nothing on an area already found, or as a miss. Both pictures
// match targets by name, so a find in one also closes its twin in the other.
void WrongPictureGameController::CheckColliders(Vector2 position) {
  // The right picture first, then the left: the first hit area under the press decides.
  for (const engine::Ref<PsbGenerator>& picture : {_generatorRight, _generatorLeft}) {
    PsbGenerator* generator = picture.Get();
    if (!generator) continue;
    for (engine::BoxCollider2D* area : generator->HitAreas()) {
      if (!Contains(*area, position)) continue;
      if (IsFound(area->GetGameObject()->Name())) return;
      // The count before the increment is the zero-based slot the star flies to: with two finds
      // made, this one goes to slot 2 and the count becomes 3.
      ShowSuccessEffect(area, _successUserCount, false);
      ++_successUserCount;
      return;
    }
  }
  // Misses during a shake are dropped. Otherwise the first miss leaves marks and opens the window,
  // and a further miss within it shakes the display without lengthening the window.
  if (_isBlockAnimating) return;
  if (_isPreventionOfConsecutiveHits) {
    ShowDisplayShaking();
  } else {
    ShowWrongEffect({position.x, position.y, 0});
  }
}

// Makes the find as well as testing for it, and raises the count like CheckColliders. Unlike
// there, found areas are passed over instead of ending the search, and a miss has no effect.
bool WrongPictureGameController::IsTutorialAnswerPosition(Vector2 position) {
  for (PsbGenerator* picture : {_generatorRight.Get(), _generatorLeft.Get()}) {
    if (!picture) continue;
    for (engine::BoxCollider2D* area : picture->HitAreas()) {
      if (!Contains(*area, position) || IsFound(area->GetGameObject()->Name())) continue;
      ShowSuccessEffect(area, _successUserCount, false);
      ++_successUserCount;
      return true;
    }
  }
  return false;
}

// Needs a non-empty _wrongTargets, which OnClickedDisplay checks first. The recorded position
// serves unless the target's layer is inactive in the right picture; then the same layer of the
// left picture is pointed at.
Vector2 WrongPictureGameController::TutorialPoint() const {
  const WrongTarget& first = _wrongTargets[0];
  const PsbGenerator* right = _generatorRight.Get();
  const PsbGenerator* left = _generatorLeft.Get();
  if (!right || !left) return first.Position;
  auto layer = [&first](const PsbGenerator& picture) -> GameObject* {
    for (const engine::Ref<GameObject>& ref : picture.Layers()) {
      if (GameObject* go = ref.Get(); go && go->Name() == first.ObjectName) return go;
    }
    return nullptr;
  };
  GameObject* shown = layer(*right);
  if (!shown || shown->ActiveSelf()) return first.Position;
  GameObject* kept = layer(*left);
  return kept ? Flat(kept->GetTransform()->Position()) : first.Position;
}

WrongTarget* WrongPictureGameController::FindTarget(const std::string& name) {
  for (WrongTarget& target : _wrongTargets) {
    if (target.ObjectName == name) return &target;
  }
  return nullptr;
}

// The first record with the name decides, as in ShowSuccessEffect, so the two agree even on
// duplicates. A name with no record counts as not found.
bool WrongPictureGameController::IsFound(const std::string& name) const {
  for (const WrongTarget& target : _wrongTargets) {
    if (target.ObjectName == name) return target.IsFound;
  }
  return false;
}

bool WrongPictureGameController::IsHint(const std::string& name) const {
  for (const WrongTarget& target : _wrongTargets) {
    if (target.ObjectName == name) return target.HasHint;
  }
  return false;
}

// Turns true when the deciding find is counted, before its star lands, so presses and claims are
// refused while OnStarLanded has yet to end the stage. Equality is enough because the counts rise
// by one and stop at the goal.
bool WrongPictureGameController::IsComplete() const {
  if (IsVersus()) return _successUserCount == VS_WIN_COUNT || _successAiCount == VS_WIN_COUNT;
  return _successUserCount == _stageSuccessCountByData;
}

void WrongPictureGameController::PlaceMissMark(Vector3 position) {
  GameObject* mark = engine::Templates::Instantiate(missMarkTemplate, GetTransform());
  if (mark) mark->GetTransform()->SetPosition({position.x, position.y, 0});
}

void WrongPictureGameController::ShowWrongEffect(Vector3 position) {
  AudioManager::Instance()->PlayEffect("eff_find_fail_01");
  PlaceMissMark(position);
  PlaceMissMark(GetSymmetryPosition(position));
  _isPreventionOfConsecutiveHits = true;
  // Each miss opens its own window; the first to close ends them all.
  StartCoroutine(CConsecutiveHitWindow());
}

engine::Task WrongPictureGameController::CConsecutiveHitWindow() {
  co_await engine::WaitForSeconds(_touchBlockTime);
  _isPreventionOfConsecutiveHits = false;
}

void WrongPictureGameController::ShowDisplayShaking() {
  AudioManager::Instance()->PlayEffect("eff_find_fail_02");
  _isBlockAnimating = true;
  if (GameData::IsVibratorOn()) {
    if (native::INativeMessageBridge* bridge = native::NativeManager::NativeBridge())
      bridge->VibratorEffect();
  }
  GameObject* background = objBackground.Get();
  if (!background) {
    // With no background there is no sequence to clear the flag, and leaving it set would make
    // CheckColliders drop every later miss.
    _isBlockAnimating = false;
    return;
  }
  engine::Transform& t = *background->GetTransform();
  _shake.Kill();
  // The swings shrink from 0.08 through -0.04, 0.02 and -0.01 to 0 and last 0.49 s together. The
  // end points are fixed x values, so the background comes to rest at x 0 wherever it started.
  _shake = engine::TweenManager::Default()
               .NewSequence()
               .Append(engine::DOMoveX(t, 0.08f, 0.1f).SetEase(engine::EEase::InOutBack))
               .Append(engine::DOMoveX(t, -0.04f, 0.15f).SetEase(engine::EEase::Linear))
               .Append(engine::DOMoveX(t, 0.02f, 0.1f).SetEase(engine::EEase::Linear))
               .Append(engine::DOMoveX(t, -0.01f, 0.08f).SetEase(engine::EEase::Linear))
               .Append(engine::DOMoveX(t, 0.0f, 0.06f))
               .SetTarget(this)
               .OnComplete([this] { _isBlockAnimating = false; });
}

// Gives the side margin of a screen wider than the reference. For 1600 by 720, once past the
// aspect check, 1280 fits the height, which leaves 320, or 160 on each side. The height test also
// guards the division.
float WrongPictureGameController::GetInterpolation(float width, float height) {
  if (height <= 0 || width / height <= REFERENCE_ASPECT) return 0;
  return (width - height * 1280.0f / 720.0f) * 0.5f;
}

// Shifts a point in screen space to the same spot in the other picture. With a half width of 800
// and a margin of 160, x 300 goes to 940 and 940 back to 300. With no camera the point returns
// unchanged.
Vector3 WrongPictureGameController::GetSymmetryPosition(Vector3 p) const {
  engine::Camera* camera = mainCamera.Get();
  if (!camera) camera = engine::Camera::main();
  if (!camera) return p;
  const Vector3 s = camera->WorldToScreenPoint(p);
  const float k = GetInterpolation(static_cast<float>(engine::Screen::width()),
                                   static_cast<float>(engine::Screen::height()));
  const float halfWidth = _halfWidth > 0 ? _halfWidth : static_cast<float>(engine::Screen::width()) * 0.5f;
  const float x = s.x > halfWidth ? s.x - halfWidth + k : s.x + halfWidth - k;
  return camera->ScreenToWorldPoint({x, s.y, s.z});
}

void WrongPictureGameController::DestroyHintMarkers(const std::string& name) {
  GameObject* parent = objParentHint.Get();
  if (!parent) return;
  engine::Transform* root = parent->GetTransform();
  // Runs backwards so that a child leaving the list does not shift those still to be visited. An
  // empty name matches every marker.
  for (int i = root->ChildCount() - 1; i >= 0; --i) {
    GameObject* marker = root->GetChild(i)->GetGameObject();
    if (!name.empty() && marker->Name() != name) continue;
    if (auto* effect = marker->GetComponent<HintEffect>()) effect->StopEffect();
    Destroy(marker);
  }
}

// Marks the target found and starts both effects, but leaves counting to the caller, who passes
// the count from before this find as successIndex. The gauge or star itself changes later, in
// OnStarLanded.
void WrongPictureGameController::ShowSuccessEffect(engine::BoxCollider2D* area, int successIndex,
                                                   bool fromAi) {
  AudioManager::Instance()->PlayEffect("eff_find_correct");
  const std::string& name = area->GetGameObject()->Name();
  for (size_t i = 0; i < _wrongTargets.size(); ++i) {
    WrongTarget& target = _wrongTargets[i];
    if (target.ObjectName != name) continue;
    // Set at once, not on landing, so a second press or a claim during the star's flight cannot
    // find the same area again.
    target.IsFound = true;
    if (target.HasHint) {
      --_currentHintCount;
      // Markers are named by the target's index in _wrongTargets: the record at index 3 owns
      // hint3.
      DestroyHintMarkers(fmt::format("hint{0}", i));
    }
    break;
  }

  Vector3 end{0, 0, 0};
  if (IsVersus()) {
    if (IconVsGauge* gauge = (fromAi ? iconVsAiGauge : iconVsUserGauge).Get())
      end = gauge->GetGaugePosition(successIndex);
  } else if (StarController* stars = starController.Get()) {
    end = stars->GetStarPosition(successIndex);
  }

  const Vector3 at = area->GetTransform()->Position();
  GameObject* parent = objSuccessRoot.Get();
  engine::Transform* parentTransform = parent ? parent->GetTransform() : GetTransform();
  auto place = [&](Vector3 position) -> common::SuccessEffect* {
    GameObject* mark = engine::Templates::Instantiate(successMarkTemplate, parentTransform);
    if (!mark) return nullptr;
    mark->GetTransform()->SetPosition({position.x, position.y, 0});
    // Both marks of a find share one order, and the counter rises afterwards, so later finds are
    // drawn over earlier ones.
    if (auto* group = mark->GetComponent<engine::SortingGroup>()) group->SetSortingOrder(_successZOrder);
    return mark->GetComponent<common::SuccessEffect>();
  };
  if (common::SuccessEffect* mark = place(at)) {
    AudioManager::Instance()->PlayEffect("eff_find_star_01");
    // The star may land after the controller is gone, so the callback holds a Ref and checks it
    // instead of using this.
    engine::Ref<WrongPictureGameController> self(this);
    mark->Show(
        end,
        [self, successIndex, fromAi] {
          if (WrongPictureGameController* controller = self.Get())
            controller->OnStarLanded(successIndex, fromAi);
        },
        fromAi);
  }
  if (common::SuccessEffect* mirror = place(GetSymmetryPosition(at))) mirror->ShowSymmetryEffect(fromAi);
  ++_successZOrder;
}

void WrongPictureGameController::OnStarLanded(int successIndex, bool fromAi) {
  if (IsVersus()) {
    if (IconVsGauge* gauge = (fromAi ? iconVsAiGauge : iconVsUserGauge).Get()) gauge->SetGauge(successIndex);
    if (!fromAi && _successUserCount == 1) {
      if (FakeAiSeeker* ai = fakeAiSeeker.Get()) ai->ReStartGame();
    }
  } else if (StarController* stars = starController.Get()) {
    stars->SetComplete(successIndex);
  }

  // Clearing _isGameStart makes the end run once. Stars still in flight land later while
  // IsComplete holds, and without the flag each would restart CStageEnd.
  if (IsComplete() && _isGameStart) {
    _isGameStart = false;
    if (IsVersus()) {
      if (FakeAiSeeker* ai = fakeAiSeeker.Get()) ai->EndGame();
    }
    DestroyHintMarkers("");
    StopUserInputTimer();
    _cStageEnd.Stop();
    _cStageEnd = StartCoroutine(CStageEnd());
  }

  if (_isTutorial) {
    if (WrongTutorialController* tutorial = _tutorialController.Get()) {
      engine::Ref<WrongPictureGameController> self(this);
      tutorial->Show([self] {
        WrongPictureGameController* controller = self.Get();
        if (!controller) return;
        if (HintButtonController* hint = controller->_hintButtonController.Get()) hint->ButtonEnable(true);
      });
    }
  }
}

// Takes the first unfound area of the right picture in HitAreas order, and makes no claim when
// none is left.
void WrongPictureGameController::OnAiFoundAnswer() {
  // A claim after the stage was decided would fly a star nobody counts.
  if (_successAiCount >= VS_WIN_COUNT || IsComplete()) return;
  PsbGenerator* right = _generatorRight.Get();
  if (!right) return;
  for (engine::BoxCollider2D* area : right->HitAreas()) {
    if (IsFound(area->GetGameObject()->Name())) continue;
    ShowSuccessEffect(area, _successAiCount, true);
    _successAiCount = std::min(_successAiCount + 1, VS_WIN_COUNT);
    return;
  }
}

}  // namespace tulvi::game::wrongpicture
