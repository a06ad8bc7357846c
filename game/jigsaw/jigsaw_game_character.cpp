// JigsawPuzzleGameController: the child's character, idle or cheering.
#include <fmt/format.h>

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/jigsaw/jigsaw_puzzle_game_controller.h"

namespace tulvi::game::jigsaw {

using common::GameData;

// Steps first and shows second, wrapping at the end: with 3 frames, 2 is followed by 0. The caller
// owns the counter, so idling and cheering each keep their own place. The empty check also
// prevents a modulo by zero.
void JigsawPuzzleGameController::ShowCharacterFrame(const std::vector<engine::SpritePtr>& frames,
                                                    int& frame) {
  if (frames.empty()) return;
  frame = (frame + 1) % static_cast<int>(frames.size());
  if (engine::SpriteRenderer* face = character.Get()) face->SetSprite(frames[static_cast<size_t>(frame)]);
}

void JigsawPuzzleGameController::StartIdle() {
  // The running sequence is stopped first, as two at once would both set the character's sprite.
  _cCharacter.Stop();
  _isCharacterJoy = false;
  _cCharacter = StartCoroutine(CAnimCharacterIdle());
}

void JigsawPuzzleGameController::StartJoy(float seconds, bool thenIdle) {
  _cCharacter.Stop();
  _cCharacter = StartCoroutine(CAnimCharacterJoy(seconds, thenIdle));
}

engine::Task JigsawPuzzleGameController::CAnimCharacterIdle() {
  while (true) {
    co_await engine::WaitForSeconds(_waitTime);
    ShowCharacterFrame(_sprIdle, _idleFrame);
    co_await engine::WaitForNextFrame();
  }
}

engine::Task JigsawPuzzleGameController::CAnimCharacterJoy(float limit, bool thenIdle) {
  _isCharacterJoy = true;
  const int characterIndex = GameData::GetCharacterIndex();
  // An index out of range skips the voice, but the animation still plays.
  if (characterIndex >= 0 && characterIndex < GameData::CHARACTER_COUNT) {
    common::AudioManager::Instance()->PlayEffect(fmt::format(
        "{0}{1}", _arrCharacterSound[static_cast<size_t>(characterIndex)], engine::Random::Range(1, 4)));
  }
  float elapsed = 0;
  while (elapsed < limit) {
    co_await engine::WaitForSeconds(_waitTime);
    // Counts the nominal waits, not the extra frame after each, so the cheer lasts somewhat longer
    // than limit. A wait of 0.25 and a limit of 1 show four frames.
    elapsed += _waitTime;
    ShowCharacterFrame(_sprJoy, _joyFrame);
    co_await engine::WaitForNextFrame();
  }
  co_await engine::WaitForNextFrame();
  // Without thenIdle the last cheering frame and _isCharacterJoy stay until StartIdle().
  if (!thenIdle) co_return;
  // Back to idle within this same sequence: the handle stays the one to stop.
  _isCharacterJoy = false;
  co_await CAnimCharacterIdle();
}

}  // namespace tulvi::game::jigsaw
