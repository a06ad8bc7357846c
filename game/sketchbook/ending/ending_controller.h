#pragma once
// EndingController: the scene after a drawing is saved. The easel carrying the new drawing hops in, the
// chosen character jumps beside it and cheers, stars and clouds float around, then the view zooms onto the
// easel and two buttons grow: "Reset" throws the drawing away and opens a fresh sketchbook, "Book" shows it
// in the book of saved drawings. The back button returns to the sketchbook's sub-category screen and keeps
// the drawing. The scene builder fills the references and binds the end buttons' UserInput press and
// release to OnItemPressed and OnItemReleased; main thread.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class Animator;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace tulvi::engine

namespace tulvi::game::common {
class UIButton;
}

namespace tulvi::game::input {
class UserInput;
}

namespace tulvi::game::sketchbook {

class EndingController : public engine::Component {
 public:
  // One frame of the character's animation, seconds.
  static constexpr float CHARACTER_WAIT_TIME = 0.3f;
  // The character idles this long, then cheers.
  static constexpr float CHARACTER_IDLE_TIME = 1.0f;
  // World units the character's start and end are raised per pixel of its sprite's height.
  static constexpr float CHARACTER_RAISE_PER_PIXEL = 0.0045f;
  static constexpr float ZOOM_DELAY = 5.0f;
  static constexpr float ZOOM_X = -2.0f;
  static constexpr float ZOOM_SCALE = 1.5f;
  static constexpr const char* RESET_NAME = "Reset";
  static constexpr const char* BOOK_NAME = "Book";
  // The big cheer of each character, by character index.
  static constexpr std::array<const char*, 4> CHEER_SOUNDS = {"eff_moxi_joy_04", "eff_zeda_joy_04",
                                                              "eff_vilo_joy_04", "eff_tobtob_joy_04"};

  // --- Scene references ---
  engine::Ref<common::UIButton> btnBack;
  // Moved and scaled by the zoom.
  engine::Ref<engine::GameObject> objRoot;
  // Every decoration's animation, started together.
  std::vector<engine::Ref<engine::Animator>> decorativeAnimations;
  // Stars and clouds (each with its animator and sprite), faded out at the zoom.
  std::vector<engine::Ref<engine::GameObject>> objStarCloud;
  engine::Ref<engine::GameObject> objEasel;
  engine::Ref<engine::GameObject> objShadow;
  engine::Ref<engine::GameObject> objEaselImage;
  engine::Ref<engine::GameObject> objButtonReset;
  engine::Ref<engine::GameObject> objButtonBook;
  // The easel's start (0) and resting (1) places.
  std::array<engine::Ref<engine::GameObject>, 2> gizmoEasel;
  engine::Ref<engine::GameObject> objCharacter;
  // The character's start (0) and end (1) places.
  std::array<engine::Ref<engine::GameObject>, 2> gizmoCharacter;
  engine::Ref<engine::ParticleSystem> particleFullFare;
  engine::Ref<engine::ParticleSystem> particleTail;

  // --- The end buttons' UserInput events ---
  void OnItemPressed(engine::GameObject* item);
  void OnItemReleased(engine::GameObject* item);

  // --- State, for tests ---
  bool IsIdle() const { return _isIdle; }
  float CharacterTotalTime() const { return _characterTotalTime; }
  bool IsCharacterAnimating() const { return _cCharacterAnim.IsRunning(); }
  // The end buttons take presses (from when they are shown until the first release).
  bool AreButtonsInteractable() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void InitCharacter();
  void Reset();
  void SetEaselImage();
  void StartAnimation();
  void EnterEasel();
  void EnterCharacter();
  engine::Task CCharacterAnim();
  void ZoomInDisplay();
  void HideStarAndCloud();
  void ShowButtons();
  void SetButtonsInteractable(bool interactable);
  // Starts leaving the scene once; false while a fade covers the screen or a choice was already made.
  bool BeginLeaving();
  void OnBack();
  void AfterAd(const std::string& name);
  void AfterAdBack();
  void StopEverything();

  engine::Ref<engine::SpriteRenderer> _sprRenderCharacter;
  engine::Ref<engine::SpriteRenderer> _sprRenderEaselImage;
  std::array<engine::Ref<input::UserInput>, 2> _buttonInputs;
  engine::Vector3 _characterStartPosition{0, 0, 0};
  engine::Vector3 _characterEndPosition{0, 0, 0};
  std::vector<engine::SpritePtr> _sprIdle;
  std::vector<engine::SpritePtr> _sprJoy;
  bool _isIdle = true;
  bool _isLeaving = false;
  float _characterTotalTime = 0;
  engine::CoroutineHandle _cCharacterAnim;
};

}  // namespace tulvi::game::sketchbook
