/*
 * Plays the ending scene after a drawing is saved: the picture arrives on an easel, the character
 * jumps in and cheers, the view zooms and two buttons appear. Start prepares everything and waits
 * for a covering fade to clear; StartAnimation then leads through EnterEasel and EnterCharacter to
 * ZoomInDisplay and ShowButtons, mostly by tween callbacks. Releasing a button or going back
 * passes through BeginLeaving, which admits one choice, then an advertisement, and only afterwards
 * the scene change.
 */
#include "game/sketchbook/ending/ending_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_renderer_tweens.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/sprite_character.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/input/user_input.h"
#include "game/native/admob_controller.h"

namespace tulvi::game::sketchbook {

using common::AudioManager;
using common::GameData;
using common::Util;
using engine::GameObject;
using engine::TweenManager;
using engine::Vector3;

namespace {

constexpr const char* MUSIC = "bgm_sketch";
constexpr const char* START_SOUND = "eff_sketch_end";
constexpr const char* BUTTON_SOUND = "eff_button_08";
constexpr float DECORATION_LEAD = 1.0f;
constexpr float PRESSED_SCALE = 0.8f;
constexpr float PRESS_DURATION = 0.2f;

engine::Transform* TransformOf(const engine::Ref<GameObject>& ref) {
  GameObject* go = ref.Get();
  return go ? go->GetTransform() : nullptr;
}

void SetEmission(const engine::Ref<engine::ParticleSystem>& ref, bool on) {
  if (engine::ParticleSystem* ps = ref.Get()) Util::Instance()->ParticleEmission(ps, on);
}

}  // namespace

void EndingController::Awake() {
  if (GameObject* character = objCharacter.Get())
    _sprRenderCharacter = character->GetComponent<engine::SpriteRenderer>();
  if (GameObject* image = objEaselImage.Get())
    _sprRenderEaselImage = image->GetComponent<engine::SpriteRenderer>();
  const int index = GameData::GetCharacterIndex();
  // Loads the character artwork only when the slot of a valid index is still empty. InitCharacter
  // reads that slot from Start, so this has to happen here.
  if (index >= 0 && index < GameData::CHARACTER_COUNT &&
      !GameData::SpriteCharacterData[static_cast<size_t>(index)])
    Util::Instance()->SetCharacterData();
  const std::array<engine::Ref<GameObject>, 2> buttons = {objButtonReset, objButtonBook};
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (GameObject* button = buttons[i].Get()) _buttonInputs[i] = button->GetComponent<input::UserInput>();
  }
}

void EndingController::Start() {
  AudioManager::Instance()->PlayBGM(MUSIC, true, 1);
  // Must come before Reset, which puts the character at the start position and shows the first
  // idle frame, both worked out here.
  InitCharacter();
  Reset();
  SetEaselImage();
  // The sketchbook arrives with a fade; opened any other way the scene starts at once.
  common::ScreenExtension* screen = common::ScreenEffectManager::Instance()->Extension.Get();
  if (screen && screen->IsFadeActive()) {
    engine::Ref<EndingController> self(this);
    screen->FadeOut(
        [self] {
          // The fade ends some time later, so the controller is looked up again instead of being
          // assumed alive.
          if (EndingController* controller = self.Get()) controller->StartAnimation();
        },
        {});
  } else {
    if (screen && screen->IsLoadingSpriteActive()) screen->HideLoadingSprite(0);
    StartAnimation();
  }
  if (common::UIButton* back = btnBack.Get()) back->onComplete.AddListener(this, [this] { OnBack(); });
}

// Picks the left-facing idle and joy frames and works out where the character starts and lands. An
// index out of range or missing artwork leaves the frames and both positions as they were.
void EndingController::InitCharacter() {
  const int index = GameData::GetCharacterIndex();
  if (index < 0 || index >= GameData::CHARACTER_COUNT) return;
  const auto& data = GameData::SpriteCharacterData[static_cast<size_t>(index)];
  if (!data) {
    engine::Log::Error("ending: no artwork for character {}", index);
    return;
  }
  _sprIdle = data->left.idle;
  _sprJoy = data->left.joy;
  const float height = !_sprIdle.empty() && _sprIdle[0] ? _sprIdle[0]->rect().height : 0;
  // The markers are raised in proportion to the height of the first idle frame, so a taller
  // character is placed higher. Without a frame the raise is 0, and without a marker the raise
  // alone is the position.
  const Vector3 raise{0, height * CHARACTER_RAISE_PER_PIXEL, 0};
  for (size_t i = 0; i < gizmoCharacter.size(); ++i) {
    engine::Transform* marker = TransformOf(gizmoCharacter[i]);
    Vector3 p = marker ? marker->Position() + raise : raise;
    p.z = 0;
    (i == 0 ? _characterStartPosition : _characterEndPosition) = p;
  }
}

// Puts the stage back to its opening state. It runs in Start and again at the top of EnterEasel,
// so it has to be repeatable and must undo what ZoomInDisplay changes.
void EndingController::Reset() {
  if (engine::Transform* root = TransformOf(objRoot)) {
    root->SetPosition({0, 0, 0});
    root->SetLocalScale({1, 1, 1});
  }
  for (const auto* particles : {&particleFullFare, &particleTail}) {
    if (engine::ParticleSystem* ps = particles->Get()) {
      // ZoomInDisplay switches these objects off, so they are made active again, but with emission
      // off until their cue.
      ps->GetGameObject()->SetActive(true);
      SetEmission(*particles, false);
    }
  }
  engine::Transform* start = TransformOf(gizmoEasel[0]);
  if (engine::Transform* easel = TransformOf(objEasel); easel && start) easel->SetPosition(start->Position());
  if (engine::Transform* shadow = TransformOf(objShadow)) shadow->SetLocalScale({0, 0, 1});
  // The frame loop is stopped before the first idle sprite is set, or its next tick would replace
  // that sprite.
  _cCharacterAnim.Stop();
  if (GameObject* character = objCharacter.Get()) {
    character->GetTransform()->SetPosition(_characterStartPosition);
    character->SetActive(true);
  }
  if (engine::SpriteRenderer* renderer = _sprRenderCharacter.Get(); renderer && !_sprIdle.empty())
    renderer->SetSprite(_sprIdle[0]);
  for (const auto* button : {&objButtonReset, &objButtonBook}) {
    // Scale 0 hides the buttons and is also what ShowButtons checks to tell whether they have
    // already appeared.
    if (engine::Transform* t = TransformOf(*button)) t->SetLocalScale({0, 0, 1});
  }
  SetButtonsInteractable(false);
}

void EndingController::SetEaselImage() {
  engine::SpriteRenderer* image = _sprRenderEaselImage.Get();
  if (!image) return;
  // An empty folder (the save failed, the file went) leaves the easel empty.
  image->SetSprite(Util::GetSketchbookFileSize() > 0 ? Util::GetSketchbookLastImage() : nullptr);
}

void EndingController::StartAnimation() {
  AudioManager::Instance()->PlayEffect(START_SOUND);
  for (const engine::Ref<engine::Animator>& ref : decorativeAnimations) {
    if (engine::Animator* animator = ref.Get()) {
      animator->SetEnabled(true);
      // Rebinding after enabling starts each decoration from the beginning of its animation.
      animator->Rebind();
    }
  }
  // The decorations play alone for one second before the easel comes in.
  TweenManager::Default()
      .DelayedCall(DECORATION_LEAD, [this] { EnterEasel(); })
      .SetTarget(engine::TargetOf(*this));
}

void EndingController::EnterEasel() {
  Reset();
  SetEmission(particleFullFare, true);
  engine::Transform* easel = TransformOf(objEasel);
  engine::Transform* rest = TransformOf(gizmoEasel[1]);
  if (easel && rest) {
    // The easel slides to its resting place in 0.2 s and is squashed to 0.85 during the second
    // half. It then hops to local height 1.5 while regaining its full height by 0.3 s, and drops
    // back to 0 between 0.4 and 0.6 s.
    TweenManager::Default()
        .NewSequence()
        .SetTarget(engine::TargetOf(*this))
        .Append(engine::DOMove(*easel, rest->Position(), 0.2f).SetEase(engine::EEase::Linear))
        .Insert(0.1f, engine::DOScaleY(*easel, 0.85f, 0.1f))
        .Insert(0.2f, engine::DOLocalMoveY(*easel, 1.5f, 0.2f))
        .Insert(0.2f, engine::DOScaleY(*easel, 1, 0.1f))
        .Insert(0.4f, engine::DOLocalMoveY(*easel, 0, 0.2f))
        .OnComplete([this] { ZoomInDisplay(); });
  }
  if (engine::Transform* shadow = TransformOf(objShadow)) engine::DOScale(*shadow, 1, 0.5f);
  EnterCharacter();
  // Also called here, not just when the easel has landed, so the zoom and the buttons come even
  // when the easel or its marker is missing. Otherwise two zooms run 0.6 s apart with the same
  // targets, and ShowButtons ignores the second.
  ZoomInDisplay();
}

void EndingController::EnterCharacter() {
  _cCharacterAnim.Stop();
  _cCharacterAnim = StartCoroutine(CCharacterAnim());
  engine::Transform* character = TransformOf(objCharacter);
  if (!character) return;
  // The character waits 0.5 s, makes a single jump of 0.5 s to its end position, and cheers 0.8 s
  // after landing, so 1.8 s after the call.
  TweenManager::Default()
      .NewSequence()
      .SetTarget(engine::TargetOf(*this))
      .AppendInterval(0.5f)
      .Append(engine::DOJump(*character, _characterEndPosition, 1, 1, 0.5f))
      .AppendInterval(0.8f)
      .AppendCallback([] {
        // The index is checked against the sound table itself, so a character without an entry
        // stays silent.
        const int index = GameData::GetCharacterIndex();
        if (index >= 0 && index < static_cast<int>(CHEER_SOUNDS.size()))
          AudioManager::Instance()->PlayEffect(CHEER_SOUNDS[static_cast<size_t>(index)]);
      });
}

// Changes the sprite after each CHARACTER_WAIT_TIME, with idle frames until CHARACTER_IDLE_TIME is
// reached and joy frames from then on. It has no end of its own; Reset, EnterCharacter,
// ZoomInDisplay or StopEverything stops it.
engine::Task EndingController::CCharacterAnim() {
  size_t index = 0;
  _characterTotalTime = 0;
  while (true) {
    co_await engine::WaitForSeconds(CHARACTER_WAIT_TIME);
    _isIdle = _characterTotalTime < CHARACTER_IDLE_TIME;
    const std::vector<engine::SpritePtr>& frames = _isIdle ? _sprIdle : _sprJoy;
    if (!frames.empty()) {
      // The index carries over when the lists change, so it is wrapped on reading: index 5 in a
      // joy list of 4 shows frame 1, and the next index is 2.
      if (engine::SpriteRenderer* renderer = _sprRenderCharacter.Get())
        renderer->SetSprite(frames[index % frames.size()]);
      index = (index + 1) % frames.size();
    }
    // Counts only the waits, not the extra frame below, and goes on counting when a list is empty,
    // so the phase still changes.
    _characterTotalTime += CHARACTER_WAIT_TIME;
    co_await engine::WaitForNextFrame();
  }
}

// All cues are counted from ZOOM_DELAY: the tail particles start at 0.8 s, the stage is cleared
// and the root begins to move and grow at 4.5 s, and the buttons follow when that one-second move
// is over.
void EndingController::ZoomInDisplay() {
  engine::Sequence zoom =
      TweenManager::Default().NewSequence().SetTarget(engine::TargetOf(*this)).PrependInterval(ZOOM_DELAY);
  zoom.InsertCallback(ZOOM_DELAY + 0.8f, [this] { SetEmission(particleTail, true); });
  zoom.InsertCallback(ZOOM_DELAY + 4.5f, [this] {
    _characterTotalTime = 0;
    for (const auto* particles : {&particleFullFare, &particleTail}) {
      if (engine::ParticleSystem* ps = particles->Get()) {
        SetEmission(*particles, false);
        ps->GetGameObject()->SetActive(false);
      }
    }
    // Stopping the loop freezes the character on its current frame while it slides aside.
    _cCharacterAnim.Stop();
    if (engine::Transform* character = TransformOf(objCharacter)) engine::DOLocalMoveX(*character, -5, 1);
    HideStarAndCloud();
  });
  if (engine::Transform* root = TransformOf(objRoot)) {
    zoom.Insert(ZOOM_DELAY + 4.5f, engine::DOMoveX(*root, ZOOM_X, 1));
    zoom.Insert(ZOOM_DELAY + 4.5f, engine::DOScale(*root, ZOOM_SCALE, 1));
  }
  zoom.OnComplete([this] { ShowButtons(); });
}

void EndingController::HideStarAndCloud() {
  for (const engine::Ref<GameObject>& ref : objStarCloud) {
    GameObject* go = ref.Get();
    if (!go) continue;
    // The animator is switched off first, since it could write the sprite's colour over the fade.
    if (auto* animator = go->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    if (auto* renderer = go->GetComponent<engine::SpriteRenderer>()) engine::DOFade(*renderer, 0, 0.2f);
  }
}

void EndingController::ShowButtons() {
  engine::Transform* book = TransformOf(objButtonBook);
  // ZoomInDisplay can end here twice. By the second time the book button has grown past 0.1, so
  // the pop is not played again.
  if (book && book->LocalScale().x > 0.1f) return;
  for (const auto* button : {&objButtonReset, &objButtonBook}) {
    engine::Transform* t = TransformOf(*button);
    if (!t) continue;
    TweenManager::Default()
        .NewSequence()
        .SetTarget(engine::TargetOf(*this))
        .Append(engine::DOScale(*t, 1.05f, 0.2f))
        .Append(engine::DOScale(*t, 1, 0.1f));
  }
  // The buttons react as soon as they start to grow, not after the 0.3 s pop.
  SetButtonsInteractable(true);
}

void EndingController::SetButtonsInteractable(bool interactable) {
  for (const engine::Ref<input::UserInput>& ref : _buttonInputs) {
    if (input::UserInput* button = ref.Get()) button->SetInteractable(interactable);
  }
}

// True as soon as one existing button accepts input; missing buttons are skipped.
bool EndingController::AreButtonsInteractable() const {
  for (const engine::Ref<input::UserInput>& ref : _buttonInputs) {
    if (const input::UserInput* button = ref.Get(); button && button->Interactable()) return true;
  }
  return false;
}

void EndingController::OnItemPressed(GameObject* item) {
  // Shrinks the button to 0.8 while it is held; OnItemReleased brings it back to 1 when the finger
  // slid off or the choice is accepted.
  if (item) engine::DOScale(*item->GetTransform(), PRESSED_SCALE, PRESS_DURATION);
}

void EndingController::OnItemReleased(GameObject* item) {
  if (!item) return;
  // A finger that slid off the button before lifting changed its mind: "Reset" would throw the drawing
  // away.
  const auto* input = item->GetComponent<input::UserInput>();
  if (input && !input->IsEnter()) {
    engine::DOScale(*item->GetTransform(), 1, PRESS_DURATION);
    return;
  }
  // Asked only after the slide-off check, so a cancelled press does not use up the visit's single
  // choice.
  if (!BeginLeaving()) return;
  AudioManager::Instance()->PlayEffect(BUTTON_SOUND);
  engine::DOScale(*item->GetTransform(), 1, PRESS_DURATION);
  AudioManager::Instance()->StopAll();
  engine::Ref<EndingController> self(this);
  // The name is taken now, so the callback works without the button object after the
  // advertisement.
  native::AdmobController::ShowInterstitialAds([self, name = item->Name()] {
    if (EndingController* controller = self.Get()) controller->AfterAd(name);
  });
}

void EndingController::OnBack() {
  if (!BeginLeaving()) return;
  AudioManager::Instance()->StopAll();
  engine::Ref<EndingController> self(this);
  native::AdmobController::ShowInterstitialAds([self] {
    if (EndingController* controller = self.Get()) controller->AfterAdBack();
  });
}

bool EndingController::BeginLeaving() {
  // While a fade still covers the screen (arriving, or already leaving) a choice would kill its tweens and
  // leave the screen white.
  const common::ScreenExtension* screen = common::ScreenEffectManager::Instance()->Extension.Get();
  // A refusal during a fade leaves _isLeaving unset, so the same button works once the screen is
  // clear.
  if (_isLeaving || (screen && screen->IsFadeActive())) return false;
  // One choice per visit: a second release, or back, before the scene leaves must not run again.
  _isLeaving = true;
  SetButtonsInteractable(false);
  return true;
}

void EndingController::AfterAd(const std::string& name) {
  if (name == RESET_NAME) {
    // Only the drawing this visit saved is thrown away, and only while it is there.
    const bool saved = GameData::SaveNewImage;
    // The flag and the newest name are both read before the flag is cleared and the scene change
    // begins; the file itself is deleted last.
    const std::string newest = GameData::GetLastImageName();
    GameData::SaveNewImage = false;
    Util::Instance()->MoveToScene(GameData::EScene::SketchBook, Util::ELoadingType::FadeInOut);
    if (saved && !newest.empty()) Util::DeleteImageFile(newest);
  } else if (name == BOOK_NAME) {
    // SaveNewImage is left as it is on this way out, unlike on the other two, so the book can
    // still present the new drawing.
    Util::Instance()->MoveToScene(GameData::EScene::BookPage, Util::ELoadingType::FadeInOut);
  }
}

void EndingController::AfterAdBack() {
  // Has to come before MoveToScene: KillAll would otherwise also end the tweens of the fade that
  // the scene change starts.
  StopEverything();
  // The drawing is kept, but it is no longer news: the book must not present it again.
  GameData::SaveNewImage = false;
  Util::Instance()->MoveToScene(GameData::EScene::SubCategorySketch, Util::ELoadingType::FadeInOut);
}

void EndingController::StopEverything() {
  // Reaches every tween of the default manager, not just those aimed at this controller.
  TweenManager::Default().KillAll();
  StopAllCoroutines();
  AudioManager::Instance()->StopAllEffect();
}

}  // namespace tulvi::game::sketchbook
