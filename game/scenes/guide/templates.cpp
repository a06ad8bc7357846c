/*
 * Builds three animated tutorial hands in code and registers their builders by name. Each builder
 * makes a root with its guide component, hangs a hand sprite below it and gives the hand an
 * Animator whose clips are put together here from picture frames, property tracks and timed
 * events. The clips drive pictures, fading and movement; their events carry callback names taken
 * from the guide classes, which ties sounds, strokes and clip ends to the guide. Clips and
 * controllers are made anew for each hand, so two hands share no animation state.
 */
#include "game/scenes/guide/templates.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/render/sprite_renderer.h"
#include "game/guide/hand_guide_click.h"
#include "game/guide/hand_guide_drag.h"
#include "game/guide/hand_guide_zoom.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"

namespace tulvi::game::scenes {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::EAnimatedProperty;
using engine::GameObject;
using engine::SpritePtr;
using guide::HandGuideClick;
using guide::HandGuideDrag;
using guide::HandGuideZoom;

namespace {

// The tap and the pinch switch between hand_0 and hand_1; the drag starts from hand_drag but
// presses with the same hand_1.
constexpr const char* HAND_ART = "UI/Guide/hand_0";
constexpr const char* HAND_PRESSED_ART = "UI/Guide/hand_1";
constexpr const char* HAND_DRAG_ART = "UI/Guide/hand_drag";
constexpr const char* ARROW_ZOOM_IN_ART = "UI/Guide/arrow_zoom_in";
constexpr const char* ARROW_ZOOM_OUT_ART = "UI/Guide/arrow_zoom_out";
// The hand's fingertip sits this far above the middle of its picture.
constexpr float FINGERTIP_HEIGHT = 0.74f;
// How far the dragging hand travels, and where the arrow sits above the fingertip.
constexpr float DRAG_DISTANCE = 1.5f;
constexpr float ARROW_HEIGHT = 0.55f;

// Frame list: count frames of `first`, then of `second`, then of `first` again.
std::vector<SpritePtr> Frames(const SpritePtr& first, const SpritePtr& second, int before, int during,
                              int after) {
  // With 4, 3 and 3 the list has ten entries, and entries 4 to 6 show second. A count of 0 leaves
  // its part out; a negative one would become a huge size_t, so counts must be 0 or more.
  std::vector<SpritePtr> frames(static_cast<size_t>(before), first);
  frames.insert(frames.end(), static_cast<size_t>(during), second);
  frames.insert(frames.end(), static_cast<size_t>(after), first);
  return frames;
}

// The hand under root, placed so that root's origin is the fingertip, with its animation player.
GameObject* AddHand(GameObject* root, const SpritePtr& picture,
                    const std::shared_ptr<AnimatorController>& controller) {
  // The clips animate this child and leave root alone, so the scene can put root anywhere and the
  // motion stays relative to it. Tracks with an empty path act on the hand itself, which carries
  // the Animator; the path "Arrow" means its child of that name.
  GameObject* hand =
      kit::WorldSprite("Hand", root->GetTransform(), picture, "UI", GUIDE_SORTING_ORDER)->GetGameObject();
  hand->GetTransform()->SetLocalPosition({0, -FINGERTIP_HEIGHT, 0});
  hand->AddComponent<engine::Animator>()->SetController(controller);
  return hand;
}

// One state without transitions and a clip that does not loop: after its single second nothing in
// the controller starts another tap, so a repeat has to come from outside.
std::shared_ptr<AnimatorController> TapAnimation(float fadeIn) {
  const SpritePtr up = TemplateArtOrNull(HAND_ART), down = TemplateArtOrNull(HAND_PRESSED_ART);
  auto tap = std::make_shared<AnimationClip>("Tap");
  tap->frameRate = 10;
  tap->loop = false;
  tap->frames = Frames(up, down, 4, 3, 3);  // one second
  tap->AddTrack("", EAnimatedProperty::ColorAlpha, {{{0, 0}, {fadeIn, 1}}});
  // The hand shrinks over the 0.1 s before the pressed picture appears at 0.4 s and grows back
  // once it is gone at 0.7 s. Scaling works about the hand's own origin, so at 0.9 the fingertip
  // dips by about 0.07 units.
  tap->AddTrack("", EAnimatedProperty::LocalScaleX, {{{0.3f, 1}, {0.4f, 0.9f}, {0.7f, 0.9f}, {0.8f, 1}}});
  tap->AddTrack("", EAnimatedProperty::LocalScaleY, {{{0.3f, 1}, {0.4f, 0.9f}, {0.7f, 0.9f}, {0.8f, 1}}});
  // Frame 4 is the first pressed one, so the sound falls on the touch at 0.4 s. If the frame
  // counts change, this index must change with them.
  tap->AddEvent(tap->FrameTime(4), HandGuideClick::SOUND_CALLBACK);
  tap->AddEvent(tap->length(), HandGuideClick::END_ANIMATOR);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Tap", tap);
  return controller;
}

// Two states: Press plays once for 0.6 s, then Drag loops. The only way from one to the other is
// the AnimDrag trigger, so the hand stays in Press until that trigger is set.
std::shared_ptr<AnimatorController> DragAnimation(float fadeIn) {
  const SpritePtr up = TemplateArtOrNull(HAND_DRAG_ART), down = TemplateArtOrNull(HAND_PRESSED_ART);
  auto press = std::make_shared<AnimationClip>("Press");
  press->frameRate = 10;
  press->loop = false;
  press->frames = Frames(up, down, 4, 2, 0);
  press->AddTrack("", EAnimatedProperty::ColorAlpha, {{{0, 0}, {fadeIn, 1}}});
  press->AddEvent(press->FrameTime(4), HandGuideDrag::SOUND_CALLBACK);
  // Comes at the end of the clip, after both pressed frames have been shown, so that the finger is
  // down before the strokes begin.
  press->AddEvent(press->length(), HandGuideDrag::ANIMATION_TRIGGER);

  // Right, rest, back to the left, rest: a stroke each way.
  auto drag = std::make_shared<AnimationClip>("Drag");
  drag->frameRate = 10;
  drag->loop = true;
  drag->frames = {down};
  // Moves 1.5 units right in 0.8 s, rests until 1.6 s, is back at 2.4 s and rests until 3.2 s.
  // First and last key are both 0, so the loop restarts without a jump.
  drag->AddTrack("", EAnimatedProperty::LocalPositionX,
                 {{{0, 0}, {0.8f, DRAG_DISTANCE}, {1.6f, DRAG_DISTANCE}, {2.4f, 0}, {3.2f, 0}}});
  // The argument tells the strokes apart: 1 as the one to the right begins at 0 s, 0 as the one
  // back begins at 1.6 s. These times must match the keys of the position track.
  drag->AddEvent(0, HandGuideDrag::ANIMATION_DRAG_CALLBACK, 1);
  drag->AddEvent(1.6f, HandGuideDrag::ANIMATION_DRAG_CALLBACK, 0);
  drag->AddEvent(1.6f, HandGuideDrag::SOUND_CALLBACK);

  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Press", press).AddState("Drag", drag).AddTrigger(HandGuideDrag::AnimDrag);
  controller->AddTransition("Press", "Drag").When(HandGuideDrag::AnimDrag);
  return controller;
}

// Pinch and Rest take turns. Pinch waits for the AnimZoom trigger before it gives way, while Rest
// returns by exit time and needs no trigger. There is no fade-in track here, unlike in the other
// two hands.
std::shared_ptr<AnimatorController> PinchAnimation() {
  const SpritePtr up = TemplateArtOrNull(HAND_ART), down = TemplateArtOrNull(HAND_PRESSED_ART);
  auto pinch = std::make_shared<AnimationClip>("Pinch");
  pinch->frameRate = 10;
  pinch->loop = false;
  pinch->frames = Frames(up, down, 2, 8, 2);  // 1.2 s
  // Only the width changes, doubling from 0.6 to 1.2 while the finger is down (0.2 s to 1.0 s).
  pinch->AddTrack("Arrow", EAnimatedProperty::LocalScaleX, {{{0.2f, 0.6f}, {0.9f, 1.2f}}});
  pinch->AddEvent(pinch->FrameTime(2), HandGuideZoom::SOUND_CALLBACK);
  pinch->AddEvent(pinch->FrameTime(2), HandGuideZoom::ANIMATION_ZOOM_CALLBACK, 0);
  // The same callback is named twice, told apart by its argument: 1 when the finger lifts at 1.0
  // s, 0 when the clip ends at 1.2 s.
  pinch->AddEvent(pinch->FrameTime(10), HandGuideZoom::END_ANIMATOR, 1);
  pinch->AddEvent(pinch->length(), HandGuideZoom::END_ANIMATOR, 0);

  auto rest = std::make_shared<AnimationClip>("Rest");
  rest->frameRate = 10;
  rest->loop = false;
  rest->frames = Frames(up, up, 6, 0, 0);
  // Starts at the width Pinch ended with and shrinks to the one it begins with, so the arrow does
  // not jump at either change of state.
  rest->AddTrack("Arrow", EAnimatedProperty::LocalScaleX, {{{0, 1.2f}, {0.6f, 0.6f}}});

  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Pinch", pinch).AddState("Rest", rest).AddTrigger(HandGuideZoom::AnimZoom);
  controller->AddTransition("Pinch", "Rest").When(HandGuideZoom::AnimZoom);
  controller->AddTransition("Rest", "Pinch").AtExitTime(1);
  return controller;
}

}  // namespace

GameObject* BuildHandGuideClick(engine::Transform* parent) {
  GameObject* root = GameObject::Create("HandGuideClick", parent);
  auto* guide = root->AddComponent<HandGuideClick>();
  // The guide component is added first because the clip's fade needs its fadeInDuration.
  guide->objHand = AddHand(root, TemplateArtOrNull(HAND_ART), TapAnimation(guide->fadeInDuration));
  root->SetActive(false);
  return root;
}

GameObject* BuildHandGuideDrag(engine::Transform* parent) {
  GameObject* root = GameObject::Create("HandGuideDrag", parent);
  auto* guide = root->AddComponent<HandGuideDrag>();
  guide->objHand = AddHand(root, TemplateArtOrNull(HAND_DRAG_ART), DragAnimation(guide->fadeInDuration));
  root->SetActive(false);
  return root;
}

GameObject* BuildHandGuideZoom(engine::Transform* parent) {
  GameObject* root = GameObject::Create("HandGuideZoom", parent);
  auto* guide = root->AddComponent<HandGuideZoom>();
  GameObject* hand = AddHand(root, TemplateArtOrNull(HAND_ART), PinchAnimation());
  engine::SpriteRenderer* arrowRenderer =
      kit::WorldSprite("Arrow", hand->GetTransform(), nullptr, "UI", GUIDE_SORTING_ORDER + 1);
  // The hand lies 0.74 below root, so 0.74 + 0.55 above the hand puts the arrow 0.55 above the
  // fingertip.
  arrowRenderer->GetTransform()->SetLocalPosition({0, FINGERTIP_HEIGHT + ARROW_HEIGHT, 0});
  guide->objHand = hand;
  guide->sprArrow = arrowRenderer;
  guide->sprZoomIn = TemplateArtOrNull(ARROW_ZOOM_IN_ART);
  guide->sprZoomOut = TemplateArtOrNull(ARROW_ZOOM_OUT_ART);
  // Called after the renderer and both pictures are set, so that all of them are in place when the
  // type is chosen.
  guide->SetAnimationType(HandGuideZoom::EAnim::ZoomIn);
  root->SetActive(false);
  return root;
}

// Hands over the builder functions, not finished objects: no hand exists until a builder is run.
void RegisterHandGuideTemplates() {
  engine::Templates::Register(HAND_GUIDE_CLICK_TEMPLATE, BuildHandGuideClick);
  engine::Templates::Register(HAND_GUIDE_DRAG_TEMPLATE, BuildHandGuideDrag);
  engine::Templates::Register(HAND_GUIDE_ZOOM_TEMPLATE, BuildHandGuideZoom);
}

}  // namespace tulvi::game::scenes
