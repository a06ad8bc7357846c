#pragma once
// Util: the shared helpers of every screen on a persistent single instance: scene changes behind a
// transition, delayed callbacks, loading the characters' artwork, and small shake, pulse and particle
// operations.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/tween/sequence.h"
#include "game/common/game_data.h"
#include "game/common/persistent_singleton.h"
#include "game/common/sketchbook_store.h"

namespace tulvi::engine {
class GameObject;
class ParticleSystem;
}  // namespace tulvi::engine

namespace tulvi::game::common {

class Util : public PersistentSingleton<Util> {
 public:
  enum class ELoadingType : int32_t { SpriteLoading = 0, SpriteLoadingTrans = 1, FadeInOut = 2 };

  // Seconds the loading character shows before a SpriteLoading move starts its load.
  static constexpr float SPRITE_LOADING_DELAY = 0.5f;
  // Frame rate the moves give the loading effects.
  static constexpr float LOADING_FRAME_RATE = 3.0f;
  // "Data/Character/Character{0}", {0} = 0..3.
  static constexpr const char* CHARACTER_DATA_PATH = "Data/Character/Character{0}";

  // Covers the screen with the transition and loads the scene of the table (GameData::Scene).
  void MoveToScene(GameData::EScene sceneType, ELoadingType loadingType);
  // The same by scene name. SpriteLoading shows the loading character and loads 0.5 s later (a tween
  // sequence: killing every tween in between cancels the load); SpriteLoadingTrans shows the transparent
  // loading screen and loads at once; FadeInOut fades to white and loads when white (dropped while a fade
  // already covers the screen). The covering stays: the arriving scene removes it.
  void MoveToScene(std::string_view sceneName, ELoadingType loadingType);
  // Starts the asynchronous load of a scene by name (CLoadSceneAsync).
  void LoadSceneAsync(std::string_view sceneName);
  // Runs callback after delay seconds of game time (none when the handle is stopped first).
  engine::CoroutineHandle DelayCallback(float delay, engine::Action callback);

  // Loads the four characters' artwork ("Data/Character/Character0".."3") into GameData::SpriteCharacterData;
  // calling it again reloads them. A character that cannot be read leaves its slot empty (logged).
  void SetCharacterData();

  // true: the system's emission on and playing; false: emission off and stopped (its particles live out).
  void ParticleEmission(engine::ParticleSystem* system, bool emission);

  // Shakes obj sideways: to x + scaleSize, to x - scaleSize, back, movingTime seconds each, twice.
  engine::Sequence AnimationShaking(engine::GameObject* obj, float scaleSize, float movingTime);
  // Pulses obj: scale times scaleSize and back, movingTime seconds each, twice.
  engine::Sequence AnimationScaling(engine::GameObject* obj, float scaleSize, float movingTime);

  // Whether the mouse is over a UI element (what the current event system's raycasters find); false
  // without a current event system.
  static bool IsMouseOverUI();
  // Whether the finger of touch touchIndex is over a UI element; an index outside the touches asks
  // IsMouseOverUI().
  static bool IsTouchOverUI(int touchIndex);

  // The saved drawings under the persistent data folder (SketchbookStore has the rules).
  static int GetSketchbookFileSize();
  static std::vector<std::string> GetSketchbookFiles();
  static std::vector<engine::SpritePtr> GetSketchbookSprites(int startIndex, int endIndex);
  static engine::SpritePtr GetSketchbookLastImage();
  static bool DeleteImageFile(int index);
  static bool DeleteImageFile(std::string_view fileName);
  // Saves a drawing's PNG bytes under the current Unix time; only once the file is written are
  // GameData::SaveNewImage and the last image name set. The name, or nothing (logged) on failure, in which
  // case every existing drawing is kept and the flags are left as they were.
  static std::optional<std::string> SaveSketchbookImage(std::span<const uint8_t> pngBytes);

 private:
  engine::Task CLoadSceneAsync(std::string sceneName);
};

}  // namespace tulvi::game::common
