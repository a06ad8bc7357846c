/*
 * Runs the end of a versus stage: the characters take their places, a timed entrance plays and one
 * button press is reported. Show stores the result and starts two coroutines: CShow times the
 * phases, and CFrameLoop flips both characters' sprites until CShow replaces it with the cheering
 * loop. _userWin decides sides, voices, button face and event. _buttonBlock is lifted only at the
 * end of CShow and set again by the accepted press, Show or Hide, and _motion holds the current
 * scale sequence so that it can be killed.
 */
#include "game/wrongpicture/pop_up_vs_end.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/sprite_character.h"
#include "game/common/ui_button.h"

namespace tulvi::game::wrongpicture {

using common::AudioManager;
using common::GameData;
using common::SpriteCharacter;
using engine::GameObject;
using engine::TweenManager;

namespace {

// Gives null for an index out of range or a character without data, which Frames passes on and
// FrameAt turns into a null sprite.
const SpriteCharacter* Character(int index) {
  if (index < 0 || index >= GameData::CHARACTER_COUNT) return nullptr;
  return GameData::SpriteCharacterData[static_cast<size_t>(index)].get();
}

// The list still belongs to the character data; the caller only borrows it. winner matters only
// when cheer is set, since both sides share the idle choice.
const std::vector<engine::SpritePtr>* Frames(int index, bool left, bool cheer, bool winner) {
  const SpriteCharacter* c = Character(index);
  if (!c) return nullptr;
  const SpriteCharacter::SprMotion& motion = left ? c->left : c->right;
  if (!cheer) return &motion.idle;
  return winner ? &motion.joy : &motion.sad;
}

// Wrapping lets lists of different lengths share one counter: i = 5 in a list of 3 gives frame 2.
// i must not be negative, because the cast would turn it into a huge index.
engine::SpritePtr FrameAt(const std::vector<engine::SpritePtr>* frames, int i) {
  if (!frames || frames->empty()) return nullptr;
  return (*frames)[static_cast<size_t>(i) % frames->size()];
}

void SetScale(const engine::Ref<GameObject>& object, float scale) {
  if (GameObject* go = object.Get()) go->GetTransform()->SetLocalScale({scale, scale, 1});
}

}  // namespace

void PopUpVsEnd::Awake() {
  // Root and button stay invisible at scale 0 until CShow pops them up.
  SetScale(objRoot, 0);
  SetScale(objButton, 0);
  if (GameObject* button = objButton.Get()) {
    if (auto* uiButton = button->GetComponent<common::UIButton>()) {
      uiButton->onRelease.AddListener(this, [this] { OnButtonReleased(); });
    }
  }
}

void PopUpVsEnd::OnDestroy() {
  _motion.Kill();
  StopLoop();
  _cShow.Stop();
}

// WinnerIndex and LoserIndex mirror each other, so the two sides are the child's character and the
// AI bot in one order or the other.
int PopUpVsEnd::WinnerIndex() const {
  return _userWin ? GameData::GetCharacterIndex() : GameData::AiBotIndex;
}
int PopUpVsEnd::LoserIndex() const {
  return _userWin ? GameData::AiBotIndex : GameData::GetCharacterIndex();
}

void PopUpVsEnd::OnButtonReleased() {
  if (_buttonBlock) return;
  if (GameObject* button = objButton.Get()) {
    auto* uiButton = button->GetComponent<common::UIButton>();
    // A press that slides off the button is not an answer.
    if (uiButton && !uiButton->IsEnter()) return;
  }
  // Set before the event is raised, so a further release, even one during the listeners, is
  // ignored until a later CShow has run to its end.
  _buttonBlock = true;
  if (_userWin) {
    onNextStage.Invoke();
  } else {
    onRestart.Invoke();
  }
}

engine::Image* PopUpVsEnd::ImageOf(const engine::Ref<GameObject>& object) const {
  GameObject* go = object.Get();
  return go ? go->GetComponent<engine::Image>() : nullptr;
}

void PopUpVsEnd::PlaceCharacter(const engine::Ref<GameObject>& character,
                                const engine::Ref<GameObject>& anchor, const engine::SpritePtr& sprite) {
  engine::Image* image = ImageOf(character);
  if (!image) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
  GameObject* at = anchor.Get();
  if (!at) return;
  const float height = image->GetRectTransform() ? image->GetRectTransform()->SizeDelta().y : 0;
  engine::Vector3 p = at->GetTransform()->LocalPosition();
  // Lifts the image above its anchor by 0.45 of its scaled height: a sprite 500 high at imageScale
  // 0.8 goes up by 180. The height is that of the new sprite only because SetNativeSize ran before
  // it was read.
  p.y += height * imageScale * 0.45f;
  character->GetTransform()->SetLocalPosition(p);
}

void PopUpVsEnd::Show(bool userWin) {
  GetGameObject()->SetActive(true);
  _userWin = userWin;
  _buttonBlock = true;
  if (GameObject* button = objButton.Get()) {
    if (engine::Image* face = button->GetComponent<engine::Image>())
      face->SetSprite(userWin ? sprBtnDone : sprBtnRestart);
  }
  PlaceCharacter(objLeftCharacter, gizmoLeft, FrameAt(Frames(WinnerIndex(), true, false, true), 0));
  PlaceCharacter(objRightCharacter, gizmoRight, FrameAt(Frames(LoserIndex(), false, false, false), 0));
  StartLoop(false);
  AudioManager::Instance()->PlayEffect("eff_find_success_02");
  AudioManager::Instance()->PlayEffect(userWin ? "eff_find_vs_win" : "eff_find_vs_lose");
  // An earlier CShow still waiting would otherwise switch the loop and unblock the button in the
  // middle of the new entrance.
  _cShow.Stop();
  _cShow = StartCoroutine(CShow());
}

// With the present constants the pop (0.2 + 0.3 s) and the hold (2 s) give 2.5 s of idling, then
// come the voices and 2 s of cheering. The button starts to pop at 4.5 s and accepts a press from
// 5 s. The waits are computed from the same constants as the tweens, so a changed duration keeps
// both in step.
engine::Task PopUpVsEnd::CShow() {
  _motion.Kill();
  // Show may be called again without Hide, with the button still at full size.
  SetScale(objButton, 0);
  if (GameObject* root = objRoot.Get()) {
    engine::Transform& t = *root->GetTransform();
    t.SetLocalScale({0, 0, 1});
    _motion = TweenManager::Default()
                  .NewSequence()
                  .Append(engine::DOScale(t, POP_SCALE, POP_DURATION))
                  .Append(engine::DOScale(t, 1.0f, SETTLE_DURATION))
                  .SetTarget(this);
  }
  co_await engine::WaitForSeconds(POP_DURATION + SETTLE_DURATION + ENTRY_HOLD);
  StopLoop();
  const int child = GameData::GetCharacterIndex();
  const int opponent = GameData::AiBotIndex;
  // The voices follow each character's own result: after a loss the child's character gets its
  // losing clip and the opponent its winning one.
  const auto& childVoices = _userWin ? _audioCharacterWin : _audioCharacterLose;
  const auto& opponentVoices = _userWin ? _audioCharacterLose : _audioCharacterWin;
  // Each voice array has four entries, so an index beyond them plays nothing.
  if (child >= 0 && child < 4) AudioManager::Instance()->PlayEffect(childVoices[static_cast<size_t>(child)]);
  if (opponent >= 0 && opponent < 4)
    AudioManager::Instance()->PlayEffect(opponentVoices[static_cast<size_t>(opponent)]);
  StartLoop(true);
  co_await engine::WaitForSeconds(CHEER_HOLD);
  AudioManager::Instance()->PlayEffect("eff_object_appear_01");
  if (GameObject* button = objButton.Get()) {
    engine::Transform& t = *button->GetTransform();
    _motion = TweenManager::Default()
                  .NewSequence()
                  .Append(engine::DOScale(t, POP_SCALE, POP_DURATION))
                  .Append(engine::DOScale(t, 1.0f, SETTLE_DURATION))
                  .SetTarget(this);
  }
  co_await engine::WaitForSeconds(POP_DURATION + SETTLE_DURATION);
  _buttonBlock = false;
}

// The old loop is stopped first so that two loops never write the same images in turn.
void PopUpVsEnd::StartLoop(bool cheer) {
  StopLoop();
  _cLoop = StartCoroutine(CFrameLoop(cheer));
}

void PopUpVsEnd::StopLoop() {
  _cLoop.Stop();
}

engine::Task PopUpVsEnd::CFrameLoop(bool cheer) {
  // The idle loop starts on frame 1 (frame 0 is already showing) and cycles over the child's frames.
  int frame = cheer ? 0 : 1;
  const auto* childFrames = Frames(GameData::GetCharacterIndex(), true, false, true);
  // The idle counter wraps at the child's frame count: with 3 frames it runs 1, 2, 0, 1. The
  // fallback of 1 keeps the modulo below from dividing by zero when there are no frames.
  const int cycle = childFrames && !childFrames->empty() ? static_cast<int>(childFrames->size()) : 1;
  while (true) {
    if (cheer) {
      if (engine::Image* left = ImageOf(objLeftCharacter))
        left->SetSprite(FrameAt(Frames(WinnerIndex(), true, true, true), frame));
      if (engine::Image* right = ImageOf(objRightCharacter)) {
        right->SetSprite(FrameAt(Frames(LoserIndex(), false, true, false), frame));
      }
      // Left to grow while cheering; FrameAt wraps it for each list, so joy and sad lists of
      // different lengths both play in full.
      ++frame;
    } else {
      if (engine::Image* left = ImageOf(objLeftCharacter))
        left->SetSprite(FrameAt(Frames(WinnerIndex(), true, false, true), frame));
      if (engine::Image* right = ImageOf(objRightCharacter)) {
        right->SetSprite(FrameAt(Frames(LoserIndex(), false, false, false), frame));
      }
      frame = (frame + 1) % cycle;
    }
    co_await engine::WaitForSeconds(FRAME_WAIT);
  }
}

void PopUpVsEnd::Hide(engine::Action complete) {
  StopLoop();
  // Without this a pending CShow could pop the button or unblock it while the popup shrinks.
  _cShow.Stop();
  _buttonBlock = true;
  AudioManager::Instance()->PlayEffect("eff_object_disappear_02");
  _motion.Kill();
  _motion = TweenManager::Default().NewSequence().SetTarget(this);
  GameObject* root = objRoot.Get();
  GameObject* button = objButton.Get();
  if (root) {
    engine::Transform& t = *root->GetTransform();
    _motion.Append(engine::DOScale(t, HIDE_SCALE, POP_DURATION))
        .Append(engine::DOScale(t, 0.0f, SETTLE_DURATION));
  }
  if (button) {
    engine::Transform& t = *button->GetTransform();
    // Insert uses times from the start of the sequence, 0 and 0.2 s, so the button shrinks
    // together with the root and not after it.
    _motion.Insert(0, engine::DOScale(t, HIDE_SCALE, POP_DURATION))
        .Insert(POP_DURATION, engine::DOScale(t, 0.0f, SETTLE_DURATION));
  }
  // complete runs before the popup is looked up again, so the callback may destroy the popup; the
  // Ref is then checked before anything is hidden.
  _motion.OnComplete([self = engine::Ref<PopUpVsEnd>(this), complete = std::move(complete)] {
    complete();
    if (PopUpVsEnd* popup = self.Get()) popup->GetGameObject()->SetActive(false);
  });
}

}  // namespace tulvi::game::wrongpicture
