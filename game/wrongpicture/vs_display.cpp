/*
 * Plays a chain of three tween steps: mark, right character, left character. Awake sets the
 * starting poses, ShowAnimation runs the step in _anim, and each of the first two steps calls Next
 * when it ends or when its objects are missing. The last step starts CFinish, which raises
 * onComplete after a pause. Each step's sequence and the endless loop that follows it share one
 * identifier, so StopAnimations can end either by name. With all objects present the chain takes
 * 1.5 + 0.5 + 0.5 + 3 = 5.5 s.
 */
#include "game/wrongpicture/vs_display.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/sprite_character.h"

namespace tulvi::game::wrongpicture {

using common::AudioManager;
using common::GameData;
using engine::GameObject;
using engine::TweenManager;

namespace {

void PlaceAt(const engine::Ref<GameObject>& object, const engine::Ref<GameObject>& anchor) {
  GameObject* go = object.Get();
  GameObject* at = anchor.Get();
  if (go && at) go->GetTransform()->SetPosition(at->GetTransform()->Position());
}

// Gives null for an index out of range or a character without loaded data, and the caller hands
// that null to SetSprite.
engine::SpritePtr ModePicture(int character, bool left) {
  if (character < 0 || character >= GameData::CHARACTER_COUNT) return nullptr;
  const auto& data = GameData::SpriteCharacterData[static_cast<size_t>(character)];
  if (!data) return nullptr;
  return left ? data->left.mode : data->right.mode;
}

// The range check uses CHARACTER_COUNT, so that must not exceed the four entries of
// _audioCharacter. Callers skip the voice on null.
const char* VoiceOf(int character) {
  return character >= 0 && character < GameData::CHARACTER_COUNT
             ? VsDisplay::_audioCharacter[static_cast<size_t>(character)]
             : nullptr;
}

}  // namespace

void VsDisplay::Awake() {
  PlaceAt(objCharacterLeft, gizmoLeft[0]);
  PlaceAt(objCharacterRight, gizmoRight[0]);
  // The mark starts at zero size because EnterVS only scales it up after its delay. Z stays 1.
  if (GameObject* mark = objVS.Get()) mark->GetTransform()->SetLocalScale({0, 0, 1});
  if (engine::SpriteRenderer* left = sprCharacterLeft.Get()) {
    left->SetSprite(ModePicture(GameData::GetCharacterIndex(), true));
  }
  if (engine::SpriteRenderer* right = sprCharacterRight.Get()) {
    right->SetSprite(ModePicture(GameData::AiBotIndex, false));
  }
}

void VsDisplay::OnDisable() {
  StopAnimations();
}

void VsDisplay::OnDestroy() {
  StopAnimations();
}

// _anim is not set back here, so after a full run another call plays the left step alone.
void VsDisplay::ShowAnimation() {
  switch (_anim) {
    case EAnim::EnterVS:
      EnterVS();
      break;
    case EAnim::EnterRight:
      EnterRight();
      break;
    case EAnim::EnterLeft:
      EnterLeft();
      break;
  }
}

// Only the first two steps call this, which keeps the increment within EAnim; EnterLeft goes to
// CFinish instead.
void VsDisplay::Next() {
  _anim = static_cast<EAnim>(static_cast<int>(_anim) + 1);
  ShowAnimation();
}

void VsDisplay::EnterVS() {
  GameObject* mark = objVS.Get();
  // A missing mark must not break the chain, or onComplete would never be raised.
  if (!mark) {
    Next();
    return;
  }
  engine::Transform& t = *mark->GetTransform();
  // Completion callbacks run later, when the display or the mark may be destroyed, so they hold
  // Refs and check them instead of using raw pointers.
  engine::Ref<VsDisplay> self(this);
  // Waits 1 s, plays the sound, overshoots to 1.3 in 0.4 s and settles at 1.0 in 0.1 s.
  TweenManager::Default()
      .NewSequence()
      .AppendInterval(MARK_DELAY)
      .AppendCallback([] { AudioManager::Instance()->PlayEffect("eff_find_vs_mark"); })
      .Append(engine::DOScale(t, 1.3f, 0.4f).SetEase(engine::EEase::OutCirc))
      .Append(engine::DOScale(t, 1.0f, 0.1f).SetEase(engine::EEase::InSine))
      .SetId(SEQUENCE_VS)
      .OnComplete([self, ref = engine::Ref<GameObject>(mark)] {
        if (GameObject* go = ref.Get()) {
          // The bob takes over the finished sequence's identifier. CFinish leaves it running;
          // StopAnimations ends it.
          engine::DOMoveY(*go->GetTransform(), MARK_BOB_Y, 0.3f)
              .SetEase(engine::EEase::OutCubic)
              .SetLoops(-1, engine::ELoopType::Yoyo)
              .SetId(SEQUENCE_VS);
        }
        if (VsDisplay* display = self.Get()) display->Next();
      });
}

void VsDisplay::EnterRight() {
  AudioManager::Instance()->PlayEffect("eff_find_vs_right");
  GameObject* character = objCharacterRight.Get();
  GameObject* end = gizmoRight[1].Get();
  engine::Ref<VsDisplay> self(this);
  if (!character || !end) {
    Next();
    return;
  }
  engine::Transform& t = *character->GetTransform();
  TweenManager::Default()
      .NewSequence()
      .Append(engine::DOMove(t, end->GetTransform()->Position(), ENTER_DURATION))
      .Join(engine::DOScale(t, 1.0f, ENTER_DURATION))
      .SetId(SEQUENCE_RIGHT)
      .OnComplete([self, ref = engine::Ref<GameObject>(character)] {
        if (const char* voice = VoiceOf(GameData::AiBotIndex)) AudioManager::Instance()->PlayEffect(voice);
        if (GameObject* go = ref.Get()) {
          // Half the period goes each way: 0.55 s up to 1.05 and 0.55 s back to 1.0, until the
          // identifier is killed.
          engine::DOScale(*go->GetTransform(), PULSE_SCALE, PULSE_PERIOD * 0.5f)
              .SetLoops(-1, engine::ELoopType::Yoyo)
              .SetId(SEQUENCE_RIGHT);
        }
        if (VsDisplay* display = self.Get()) display->Next();
      });
}

void VsDisplay::EnterLeft() {
  AudioManager::Instance()->PlayEffect("eff_find_vs_left");
  GameObject* character = objCharacterLeft.Get();
  GameObject* end = gizmoLeft[1].Get();
  // This is the last step, so a missing character or end point still has to start CFinish. The
  // arrival voice is skipped.
  if (!character || !end) {
    _cFinish.Stop();
    _cFinish = StartCoroutine(CFinish());
    return;
  }
  engine::Transform& t = *character->GetTransform();
  engine::Ref<VsDisplay> self(this);
  TweenManager::Default()
      .NewSequence()
      .Append(engine::DOMove(t, end->GetTransform()->Position(), ENTER_DURATION))
      .Join(engine::DOScale(t, 1.0f, ENTER_DURATION))
      .SetId(SEQUENCE_LEFT)
      .OnComplete([self, ref = engine::Ref<GameObject>(character)] {
        if (const char* voice = VoiceOf(GameData::GetCharacterIndex()))
          AudioManager::Instance()->PlayEffect(voice);
        if (GameObject* go = ref.Get()) {
          engine::DOScale(*go->GetTransform(), PULSE_SCALE, PULSE_PERIOD * 0.5f)
              .SetLoops(-1, engine::ELoopType::Yoyo)
              .SetId(SEQUENCE_LEFT);
        }
        VsDisplay* display = self.Get();
        if (!display) return;
        // Stopping an earlier wait first keeps a second one from raising onComplete again.
        display->_cFinish.Stop();
        display->_cFinish = display->StartCoroutine(display->CFinish());
      });
}

engine::Task VsDisplay::CFinish() {
  co_await engine::WaitForSeconds(HOLD_DURATION);
  TweenManager::Default().Kill(SEQUENCE_RIGHT);
  TweenManager::Default().Kill(SEQUENCE_LEFT);
  // Raised last because a listener may hide this display, and OnDisable then stops this very
  // coroutine.
  onComplete.Invoke();
}

// Runs from both OnDisable and OnDestroy, so it has to work when nothing is left to stop.
void VsDisplay::StopAnimations() {
  _cFinish.Stop();
  TweenManager::Default().Kill(SEQUENCE_VS);
  TweenManager::Default().Kill(SEQUENCE_RIGHT);
  TweenManager::Default().Kill(SEQUENCE_LEFT);
}

}  // namespace tulvi::game::wrongpicture
