#pragma once
// The real spot-the-difference scene on the virtual clock, with the built content: stage data, pictures,
// art and sounds, on a phone's touch-only screen. Taps are fingers that go through InputManager (the
// pictures, the balloons) and the event system (the buttons). World points are given as reference-view pixels: 100 pixels a unit, origin at the centre.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/player_prefs.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/rect_transform.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/game_setup.h"
#include "game/localize/localize_resource_manager.h"
#include "game/native/dummy_native_manager.h"
#include "game/native/native_manager.h"
#include "game/scenes/wrongpicture/game_scene.h"
#include "engine/render/texture.h"
#include "game/wrongpicture/fake_ai_seeker.h"
#include "game/wrongpicture/hint_button_controller.h"
#include "game/wrongpicture/layered_picture.h"
#include "game/wrongpicture/psb_generator.h"
#include "game/wrongpicture/wrong_pic_game_data.h"
#include "game/wrongpicture/wrong_picture_game_controller.h"

namespace tulvi::game::wrongpicture::testing {

using common::GameData;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The off-device bridge, with the reward answer chosen by the test and the vibrations counted.
class TestBridge : public native::DummyNativeManager {
 public:
  static inline int rewardResult = 0;
  static inline int vibrations = 0;
  void ShowRewardAds(engine::Callback<int> callback) override { callback(rewardResult); }
  void VibratorEffect() override { ++vibrations; }
};

inline engine::SpritePtr Square(int pixels, engine::Color32 colour) {
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(pixels, pixels, colour));
}

// Stage data of one stage that plays `count` differences of `picture` (listed twice, so the game's
// shuffle has something to swap).
inline WrongPicGameDataPtr OneStage(const LayeredPicturePtr& picture, int count) {
  auto data = std::make_shared<WrongPicGameData>();
  WrongPicGameData::Data entry;
  entry.stage = {{.stageStep = 0, .successCount = count}};
  entry.stagePsbFiles = {picture, picture};
  data->gameData.push_back(entry);
  return data;
}

struct GameOptions {
  GameData::ESpotMode mode = GameData::ESpotMode::Single;
  int category = 0;
  bool tutorialDone = true;
  uint32_t seed = 7;
  int vsCount = 0;
  std::optional<int> hintCount;  // none: the stored default
  // The opponent never claims (answerProbability 0).
  bool quietOpponent = false;
  // Stage data put in place of the content's before the first stage is set up.
  WrongPicGameDataPtr stageData;
  // The device language; its text table is read as the start-up road would have.
  std::string language = "English";
};

class WrongPicGameFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::PlayerPrefs::CloseShared();
    native::NativeManager::SetFactory(nullptr);
    GameData::SpotGameMode = GameData::ESpotMode::Single;
    GameData::GameIndex = 0;
    GameData::IsStageComplete = false;
    GameData::AiBotIndex = 0;
    GameData::eAiSTep = GameData::EAiStep::Step1;
    GameData::GameType = GameData::EGameType::SketchBook;
  }

  void Open(const GameOptions& options) {
    harness.reset();
    harness = std::make_unique<engine::TestHarness>(engine::TestHarness::Options{
        .randomSeed = options.seed, .language = options.language, .touchScreen = true});
    engine::PlayerPrefs::OpenShared(std::filesystem::path(h().DataDirectory()) / "prefs.db");
    TestBridge::rewardResult = 0;
    TestBridge::vibrations = 0;
    native::NativeManager::SetFactory(
        [](GameObject& object) -> native::NativeEvent* { return object.AddComponent<TestBridge>(); });
    GameData::SpotGameMode = options.mode;
    GameData::GameIndex = options.category;
    GameData::AiBotIndex = 1;
    GameData::IsStageComplete = false;
    GameData::eAiSTep = GameData::EAiStep::Step1;
    if (options.tutorialDone) GameData::DoneWrongPicGameTutorial();
    if (options.hintCount) GameData::SetWrongPicHintCount(*options.hintCount);
    GameData::SetVsCount(options.vsCount);
    GameData::GameType = GameData::EGameType::WrongPicture;
    // The whole game's scenes: closing leads to the real category and mode screens.
    RegisterGame(h().GetEngine());
    localize::LocalizeResourceManager::Instance()->LoadTextDataFromBundle(
        localize::LocalizeResourceManager::TextTableName(engine::Application::SystemLanguage()));
    h().Scenes().LoadScene(scenes::WRONG_PIC_GAME_SCENE);
    h().RunFrames(1);
    if (options.quietOpponent) Opponent()->answerProbability = 0;
    if (options.stageData) {
      (options.mode == GameData::ESpotMode::VSMode ? Game()->_vsPsbData : Game()->_singlePsbData) =
          options.stageData;
    }
    // The start sequence runs one step a frame.
    h().RunFrames(7);
  }

  engine::TestHarness& h() { return *harness; }
  WrongPictureGameController* Game() {
    GameObject* go = GameObject::Find("WrongPictureGameController");
    return go ? go->GetComponent<WrongPictureGameController>() : nullptr;
  }
  FakeAiSeeker* Opponent() { return GameObject::FindObjectOfType<FakeAiSeeker>(true); }

  static Vector2 Pixel(Vector2 world) { return {640 + world.x * 100, 360 - world.y * 100}; }
  void TapWorld(Vector2 world) { h().Tap(Pixel(world)); }

  // Target i of the stage on the wrong (right) picture, or its mirror on the answer (left) picture.
  Vector2 TargetPoint(size_t i, bool left = false) {
    const Vector2 p = Game()->Targets()[i].Position;
    return left ? Vector2{p.x - 2 * scenes::PICTURE_X, p.y} : p;
  }
  void TapTarget(size_t i, bool left = false) { TapWorld(TargetPoint(i, left)); }

  // A point of the wrong picture covered by no hit area of either picture.
  Vector2 EmptyPoint() {
    for (float y = -3.0f; y <= 2.0f; y += 0.25f) {
      for (float x = 0.4f; x <= 6.0f; x += 0.25f) {
        const Vector2 right{x, y}, left{x - 2 * scenes::PICTURE_X, y};
        bool free = true;
        for (auto* g : {Game()->GeneratorLeft(), Game()->GeneratorRight()}) {
          for (auto* area : g->HitAreas()) {
            if (area->OverlapPoint(right) || area->OverlapPoint(left)) free = false;
          }
        }
        if (free) return right;
      }
    }
    return {3.2f, -2.9f};
  }

  void TapUi(const char* path) {
    GameObject* go = h().Find(path);
    ASSERT_NE(go, nullptr) << path;
    h().Tap(h().PointOf(go->GetComponent<engine::RectTransform>()));
  }
  void TapHint() { TapUi("HeaderCanvas/SingleHeader/HintButton"); }

  int ChildCount(const char* path) {
    GameObject* go = h().Find(path);
    return go ? go->GetTransform()->ChildCount() : -1;
  }
  int MissMarks() {
    int count = 0;
    engine::Transform* t = Game()->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
      count += t->GetChild(i)->GetGameObject()->Name() == "EffectWrong";
    return count;
  }
  bool SoundPlaying(const char* clip) { return common::AudioManager::Instance()->FindSound(clip) != nullptr; }

  // Finds every remaining difference of the stage on the wrong picture, one tap each, waiting between.
  void FindAll() {
    for (size_t i = 0; i < Game()->Targets().size(); ++i) {
      if (Game()->Targets()[i].IsFound) continue;
      TapTarget(i);
      h().RunSeconds(0.3);
    }
  }

  std::unique_ptr<engine::TestHarness> harness;
};

}  // namespace tulvi::game::wrongpicture::testing
