// JigsawPuzzleGameController: particles of placed pieces and lines, the ending of a picture, the curtain
// to the next one and the ways back to the sub-category screen.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/util.h"
#include "game/jigsaw/jigsaw_puzzle_game_controller.h"
#include "game/jigsaw/screen_cover_controller.h"
#include "game/menu/stage_menu.h"
#include "game/native/admob_controller.h"
#include "game/server/analytics_manager.h"
#include "game/wrongpicture/balloon_controller.h"

namespace tulvi::game::jigsaw {

using common::AudioManager;
using common::GameData;

// Plays a one-off copy of a template and schedules its destruction for its duration plus a margin.
// A null shapeScale keeps the template's own shape.
void JigsawPuzzleGameController::PlayParticleAt(const std::string& templatePath, engine::Vector3 position,
                                                const engine::Vector2* shapeScale) {
  engine::GameObject* go = engine::Templates::Instantiate(templatePath);
  auto* ps = go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
  if (!ps) return;
  go->GetTransform()->SetPosition(position);
  if (shapeScale) ps->shape.scale = *shapeScale;
  ps->Play();
  Destroy(go, ps->main.duration + PARTICLE_EXTRA_SECONDS);
}

void JigsawPuzzleGameController::OnCorrectEvent(engine::Vector3 position) {
  PlayParticleAt(correctParticleTemplate, position, nullptr);
}

void JigsawPuzzleGameController::OnBingoEvent(const std::vector<engine::Vector3>& positions) {
  if (positions.empty()) return;
  engine::Vector3 centre{0, 0, 0};
  for (const engine::Vector3& p : positions) centre += p;
  centre /= static_cast<float>(positions.size());
  // The first two positions tell the direction of the line: (-2, 1) and (0, 1) differ by 2 in x
  // and 0 in y, so it is horizontal. A single position counts as horizontal too.
  const bool horizontal = positions.size() < 2 || std::abs(positions[1].x - positions[0].x) >
                                                      std::abs(positions[1].y - positions[0].y);
  const engine::Vector2 scale = BingoShapeScale(_currentCount, horizontal);
  PlayParticleAt(bingoParticleTemplate, centre, &scale);
}

engine::Task JigsawPuzzleGameController::CEnding() {
  // Set before the first wait, together with the input lock, so both hold throughout the ending;
  // OnNextGame() lifts them after its delay.
  _endGame = true;
  SetCountAndHintInput(false);
  if (engine::ParticleSystem* pop = popParticle.Get()) pop->Play();
  if (engine::ParticleSystem* ending = endingParticle.Get()) {
    ending->GetGameObject()->SetActive(true);
    common::Util::Instance()->ParticleEmission(ending, true);
  }
  co_await engine::WaitForSeconds(ENDING_BALLOON_DELAY);
  if (wrongpicture::BalloonController* balloons = balloonController.Get()) balloons->ShowBalloon();
  co_await engine::WaitForSeconds(ENDING_AD_DELAY);
  AudioManager::Instance()->StopAll();
  // The callback may run after this controller is gone, so it holds a reference to check rather
  // than a bare this.
  engine::Ref<JigsawPuzzleGameController> self(this);
  native::AdmobController::ShowInterstitialAds([self] {
    if (JigsawPuzzleGameController* controller = self.Get()) controller->AfterAdEnding();
  });
}

void JigsawPuzzleGameController::AfterAdEnding() {
  if (_leaving) return;
  const int pictures = _gameStage ? static_cast<int>(_gameStage->listData.size()) : 0;
  // With 3 pictures, index 1 leads on to the next one (2 < 3) and index 2 leaves the game. The
  // index is not raised on the first path, since OnNextGame() does that.
  if (GameData::JigsawSubIndex + 1 < pictures) {
    AudioManager::Instance()->PlayBGM(BgmFor(GameData::GameIndex), true, 1);
    if (ScreenCoverController* curtain = screenCover.Get()) {
      curtain->Show();
    } else {
      OnNextGame();
    }
    return;
  }
  // The last picture does not pass through OnNextGame(), so its progress is counted here.
  ++GameData::JigsawSubIndex;
  ++GameData::JigsawSuccessCount;
  LeaveToSubCategory();
}

void JigsawPuzzleGameController::OnNextGame() {
  if (_leaving) return;
  // Raised before ResetPuzzle(), so the index already names the new picture when the puzzle is
  // reset.
  ++GameData::JigsawSubIndex;
  ++GameData::JigsawSuccessCount;
  const int pictures = _gameStage ? static_cast<int>(_gameStage->listData.size()) : 0;
  if (GameData::JigsawSubIndex >= pictures) return;
  StopEndingEffects();
  ResetPuzzle();
  StartIdle();
  engine::Ref<JigsawPuzzleGameController> self(this);
  common::Util::Instance()->DelayCallback(NEXT_GAME_OPEN_DELAY, [self] {
    JigsawPuzzleGameController* controller = self.Get();
    // The screen may have been left, or the controller destroyed, during the delay. Until this
    // point _endGame stays true and the input stays locked behind the curtain.
    if (!controller || controller->_leaving) return;
    controller->_endGame = false;
    controller->SetCountAndHintInput(true);
    if (ScreenCoverController* curtain = controller->screenCover.Get()) curtain->Hide();
  });
}

void JigsawPuzzleGameController::StopEndingEffects() {
  if (wrongpicture::BalloonController* balloons = balloonController.Get()) balloons->StopBalloon();
  if (engine::ParticleSystem* ending = endingParticle.Get()) {
    // Undoes what CEnding() switched on, with emission turned off before the object is hidden.
    common::Util::Instance()->ParticleEmission(ending, false);
    ending->GetGameObject()->SetActive(false);
  }
}

void JigsawPuzzleGameController::LeaveToSubCategory() {
  // Set first, because the ad and delay callbacks are not coroutines of this object and may still
  // arrive; AfterAdEnding(), OnNextGame() and the delayed opening test this flag and return.
  _leaving = true;
  StopAllCoroutines();
  StopEndingEffects();
  // Acts on the whole default tween manager, not just on tweens started by this controller.
  engine::TweenManager::Default().KillAll();
  native::AdmobController::HideBannerAds();
  server::AnalyticsManager::Instance()->ContentsPlaytime();
  common::Util::Instance()->MoveToScene(GameData::EScene::SubCategoryJigsaw,
                                        common::Util::ELoadingType::SpriteLoading);
}

}  // namespace tulvi::game::jigsaw
