#pragma once
// The sketchbook's ending and book scenes on the virtual clock, on a phone's touch-only screen, with the
// whole game registered (leaving leads to the real menus and the sketchbook) and the built art
// and sounds. Saved drawings are real PNG files in the store's folder. World points are touched as
// reference-view pixels: 100 pixels a unit, origin at the centre.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/image_codec.h"
#include "engine/io/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/testing/test_harness.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/sketchbook_store.h"
#include "game/common/util.h"
#include "game/game_setup.h"
#include "game/native/ad_rules.h"
#include "game/native/dummy_native_manager.h"
#include "game/native/native_manager.h"
#include "game/sketchbook/book/book_manager.h"
#include "game/sketchbook/book/page_controller.h"

namespace tulvi::game::sketchbook::testing {

using common::GameData;
using common::SketchbookStore;
using common::Util;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The off-device bridge with an interstitial that stays on the screen until the test closes it, as a real
// advert does: every request waits for CloseAdverts.
class AdvertBridge : public native::DummyNativeManager {
 public:
  static inline std::vector<engine::Action> open;
  void InterstitialAd(std::string_view, engine::Action onClosed) override {
    open.push_back(std::move(onClosed));
  }
  static void CloseAdverts() {
    std::vector<engine::Action> closing = std::move(open);
    open.clear();
    for (engine::Action& closed : closing) closed();
  }
};

// Names of the first saved drawings: one second apart, long before any drawing saved "now".
inline constexpr int64_t FIRST_SAVE_MS = 1700000000000;

class EndingBookSceneTest : public ::testing::Test {
 protected:
  EndingBookSceneTest() : h(engine::TestHarness::Options{.touchScreen = true}) {
    engine::PlayerPrefs::OpenShared(std::filesystem::path(h.DataDirectory()) / "prefs.db");
    ResetHandOver();
    RegisterGame(h.GetEngine());
  }
  ~EndingBookSceneTest() override {
    ResetHandOver();
    native::AdRules::SetSource(nullptr);
    native::NativeManager::SetFactory(nullptr);
    AdvertBridge::open.clear();
    engine::PlayerPrefs::CloseShared();
  }

  // Interstitials are due at every request and stay until CloseAdverts.
  void UseAdverts() {
    native::AdRules::SetSource(
        [] { return native::AdRulesConfig{.hasStatusInfo = true, .useInterstitial = 1}; });
    native::NativeManager::SetFactory(
        [](GameObject& object) -> native::NativeEvent* { return object.AddComponent<AdvertBridge>(); });
  }

  static void ResetHandOver() {
    GameData::GameType = GameData::EGameType::SketchBook;
    GameData::GameIndex = 0;
    GameData::SketchBookSubIndex = 0;
    GameData::SaveNewImage = false;
  }

  // A saved drawing's picture: 498 x 272, opaque, one colour per drawing.
  static std::vector<uint8_t> DrawingPng(int k) {
    engine::Texture2D picture(
        SketchbookStore::IMAGE_WIDTH, SketchbookStore::IMAGE_HEIGHT,
        {static_cast<uint8_t>(40 + 10 * k), static_cast<uint8_t>(200 - 7 * k), 120, 255});
    return engine::ImageCodec::EncodePng(picture, engine::EPngFormat::RGB);
  }
  // n drawings saved earlier, oldest first; their names.
  std::vector<std::string> SaveDrawings(int n) {
    std::vector<std::string> names;
    for (int k = 0; k < n; ++k) {
      auto name = SketchbookStore::Default().SaveDrawing(DrawingPng(k), FIRST_SAVE_MS + 1000LL * k);
      EXPECT_TRUE(name);
      if (name) names.push_back(*name);
    }
    return names;
  }
  // A drawing saved the way the sketchbook hands over to the ending: the new-drawing flag and the last
  // image name set.
  std::string SaveNewDrawing() {
    auto name = Util::SaveSketchbookImage(DrawingPng(30));
    EXPECT_TRUE(name);
    return name.value_or("");
  }
  // A file in the drawings' folder that is no picture at all.
  std::string SaveBrokenDrawing(int64_t millis) {
    const std::string name = SketchbookStore::FileNameFor(millis);
    const std::string junk = "not a picture";
    EXPECT_TRUE(engine::Files::WriteText(SketchbookStore::Default().Folder() / name, junk));
    return name;
  }
  static std::vector<std::string> Files() { return Util::GetSketchbookFiles(); }

  void Open(GameData::EScene scene) {
    h.Scenes().LoadScene(GameData::SceneName(scene));
    h.RunFrames(2);
    _openedAt = engine::Time::GameTime();
  }
  // Seconds of game time since the last Open.
  double SinceOpen() const { return engine::Time::GameTime() - _openedAt; }
  const std::string& ActiveScene() { return h.Scenes().GetActiveScene().Name(); }
  bool RunUntilScene(GameData::EScene scene, double seconds = 10) {
    const std::string& name = GameData::SceneName(scene);
    return h.RunUntil([&] { return ActiveScene() == name; }, static_cast<int>(seconds * h.FramesPerSecond()));
  }

  static Vector2 Pixel(Vector2 world) { return {640 + world.x * 100, 360 - world.y * 100}; }
  static Vector2 Pixel(Vector3 world) { return Pixel(Vector2{world.x, world.y}); }
  void TapWorld(Vector3 world) { h.Tap(Pixel(world)); }
  bool SoundPlaying(const char* clip) { return common::AudioManager::Instance()->FindSound(clip) != nullptr; }

  // The file names the book's slots show, leaf by leaf in slot order: the drawings' positions.
  static std::vector<std::string> ShownDrawings(const BookManager& book) {
    std::vector<std::string> names;
    for (int i = 0; i < PageController::LEAF_COUNT; ++i) {
      const PageController* page = book.Page(i);
      if (!page) continue;
      for (const engine::Ref<GameObject>& image : page->objImages) {
        auto* renderer = image.Get()->GetComponent<engine::SpriteRenderer>();
        if (renderer && renderer->sprite()) names.push_back(renderer->sprite()->name);
      }
    }
    return names;
  }

  template <class T>
  static T* FindComponent() {
    return GameObject::FindObjectOfType<T>();
  }

  engine::TestHarness h;

 private:
  double _openedAt = 0;
};

}  // namespace tulvi::game::sketchbook::testing
