#pragma once
// HandGuide: the shared part of the tutorial hands. The guide object carries the component; objHand is
// the hand (a child) with the Animator that plays its frame animation. The animation's key-frame events
// call back into the guide by name (BindAnimationEvents). Showing and hiding is the guide object's
// active state; hiding also rewinds the animation. Main thread.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tulvi::engine {
class Animator;
class GameObject;
}  // namespace tulvi::engine

namespace tulvi::game::guide {

class HandGuide : public engine::Component {
 public:
  // The hand tapping sound of the click and drag guides.
  static constexpr const char* GUIDE_SOUND = "eff_object_guide_01";

  // The hand with its animation player; set by the template or the scene before the guide wakes up.
  engine::Ref<engine::GameObject> objHand;

  // The hand's animation player, or null.
  engine::Animator* GetAnimator();

 protected:
  void Awake() override;
  // Registers the guide's handlers for the animation's key-frame events.
  virtual void BindAnimationEvents(engine::Animator& animator) = 0;

  void Show();
  void Hide();
  // Enables the player and plays the animation again from its beginning.
  void RestartAnimation();
  // Back to the beginning, without touching whether the player runs.
  void RewindAnimation();
  // Holds the animation where it is (disables the player).
  void PausePlayer();
  // Plays the guide sound unless it is already playing.
  static void PlayGuideSound();

 private:
  void Bind();

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Animator> _bound;  // the player the handlers were given to
};

}  // namespace tulvi::game::guide
