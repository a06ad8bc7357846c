// The spot-the-difference popups, the versus count-down and introduction, and the tutorial overlay.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/ui_button.h"
#include "game/guide/hand_guide_click.h"
#include "game/scenes/guide/templates.h"
#include "game/scenes/kit/scene_art.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/wrongpicture/scene_parts.h"
#include "game/wrongpicture/anim_event_detector.h"
#include "game/wrongpicture/pop_up_medal.h"
#include "game/wrongpicture/pop_up_next.h"
#include "game/wrongpicture/pop_up_vs_end.h"
#include "game/wrongpicture/popup_hint.h"
#include "game/wrongpicture/text_color_target.h"
#include "game/wrongpicture/vs_display.h"
#include "game/wrongpicture/wrong_tutorial_controller.h"

namespace tulvi::game::scenes {

using engine::AnimationClip;
using engine::EAnimatedProperty;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr const char* LIGHT_ART = "UI/Common/light";
constexpr const char* DONE_ART = "UI/Versus/btn_done";
constexpr const char* RESTART_ART = "UI/Versus/btn_restart";
constexpr const char* HINT_PICTURE_ART = "UI/Game/hint_picture";
constexpr const char* STAR_ART = "UI/Game/star_full";
constexpr const char* VS_MARK_ART = "UI/Versus/vs_mark";
constexpr const char* COUNT_BADGE_ART = "UI/Versus/count_badge";
constexpr const char* ARROW_ART = "UI/Game/guide_arrow";
constexpr const char* BLOCK_ART = "UI/Common/block";
// The tutorial's base order in the "UI" layer: the veil is drawn at 100 and the arrow at 101.
constexpr int TUTORIAL_ORDER = 100;

// A full-screen popup root with its dim sheet; catchTouches: the sheet takes presses meant for below.
GameObject* PopupRoot(const std::string& name, Transform* canvas, bool catchTouches) {
  // The root is already inactive when the caller adds its content, so a half-built popup is never
  // on show. The dim sheet is its first child, and the popup's own parts come after it.
  GameObject* root = kit::Root(name, canvas);
  Image* dim = kit::Art(kit::Stretched("Dim", root->GetTransform()), nullptr, catchTouches);
  dim->SetColor(WrongPicStyle::DIM);
  root->SetActive(false);
  return root;
}

// Returns the object and not the image, since the popups keep the light as a GameObject. Callers
// create it before the picture it shines behind.
GameObject* Light(Transform* parent, Vector2 position, float size) {
  RectTransform* rect = kit::Centred("Light", parent, position, {size, size});
  kit::Art(rect, TemplateArtOrNull(LIGHT_ART));
  return rect->GetGameObject();
}

common::UIButton* GlyphButton(const std::string& name, Transform* parent, Vector2 position,
                              engine::SpritePtr face) {
  return kit::ButtonOn(kit::Art(kit::Centred(name, parent, position, {240, 120}), std::move(face)));
}

// A big number with a soft shadow on a dark badge (it reads over any picture), fading in and out through
// its animation.
void CountDownNumber(const std::string& name, Transform* parent, const std::string& text) {
  // The child names Badge, Shadow and Face, together with the name passed in, are the paths that
  // AddNumberTracks animates. Renaming one here without changing it there leaves that part without
  // its fade.
  RectTransform* rect = kit::Centred(name, parent, {0, 0}, {300, 260});
  engine::Image* badge = kit::Picture(kit::Centred("Badge", rect, {0, 0}, {270, 270}), COUNT_BADGE_ART);
  // The three parts start with alpha 0, so a number stays unseen until its own second of the clip
  // begins.
  badge->SetColor({1, 1, 1, 0});
  badge->raycastTarget = false;
  RectTransform* shadow = kit::Centred("Shadow", rect, {6, -8}, {300, 260});
  Text* back = kit::Label(shadow, text, {.fontSize = 220, .bold = true});
  // The shadow keeps the ink colour and gives up only its alpha, because the clip animates alpha
  // and leaves red, green and blue alone.
  back->SetColor({kit::INK.r, kit::INK.g, kit::INK.b, 0});
  shadow->GetGameObject()->AddComponent<wrongpicture::TextColorTarget>();
  Text* front = kit::Label(kit::Centred("Face", rect, {0, 0}, {300, 260}), text,
                           {.fontSize = 220, .color = kit::SUNSHINE, .bold = true});
  front->SetColor({1, 1, 1, 0});
  front->GetGameObject()->AddComponent<wrongpicture::TextColorTarget>();
}

// One second per number: it pops in large, settles, and fades before the next.
void AddNumberTracks(AnimationClip& clip, const std::string& name, float start, float length) {
  // For "Two", with start 1 and length 1, the fade-in is done at 1.08, the fade-out begins at 1.85
  // and the number is gone at 2, just as "One" starts from alpha 0. The length must be more than
  // 0.25 for the scale keys below to stay in time order.
  const float in = start + 0.08f, out = start + length - 0.15f, end = start + length;
  for (const char* part : {"/Badge", "/Shadow", "/Face"}) {
    // Paths are relative to the object that carries the Animator, for example "Two/Badge" below
    // the CountDown root.
    clip.AddTrack(name + part, EAnimatedProperty::ColorAlpha, {{{start, 0}, {in, 1}, {out, 1}, {end, 0}}});
  }
  // Scale is animated on the parent, so badge, shadow and face grow and shrink as one. The X and Y
  // tracks hold the same keys; change them together or the number is stretched.
  clip.AddTrack(name, EAnimatedProperty::LocalScaleX, {{{start, 1.6f}, {start + 0.25f, 1}, {end, 0.9f}}});
  clip.AddTrack(name, EAnimatedProperty::LocalScaleY, {{{start, 1.6f}, {start + 0.25f, 1}, {end, 0.9f}}});
}

}  // namespace

wrongpicture::PopUpNext* BuildPopUpNext(Transform* canvas) {
  GameObject* root = PopupRoot("PopUpNext", canvas, true);
  // The light shares the character's centre and is made first, so that it lies behind.
  GameObject* light = Light(root->GetTransform(), {0, 50}, 660);
  RectTransform* character = kit::Centred("Character", root->GetTransform(), {0, 50}, {400, 400});
  // No picture yet: the character depends on the game, so the sprite has to be set before the
  // popup is of use.
  kit::Art(character, nullptr);
  // At y -560 the button waits outside the reference view, whose lower edge is at -360: its top
  // edge is at -500. It has to be moved up before it can be seen or pressed.
  common::UIButton* button =
      GlyphButton("NextButton", root->GetTransform(), {0, -560},
                  SceneArt::Stamp(TemplateArtOrNull(DONE_ART),
                                  SceneArt::NextGlyph(80, engine::Color::White(), kit::INK), {0, 6}));
  auto* popup = root->AddComponent<wrongpicture::PopUpNext>();
  popup->objCharacter = character->GetGameObject();
  popup->objLight = light;
  popup->objButton = button->GetGameObject();
  return popup;
}

wrongpicture::PopUpMedal* BuildPopUpMedal(Transform* canvas) {
  // Balloons fly in front of the medal and must stay tappable, so nothing here takes presses.
  GameObject* root = PopupRoot("PopUpMedal", canvas, false);
  // The holder enlarges the medal and its light together and leaves their own scales at 1. The 200
  // x 240 medal shows at 320 x 384 and the 420 light at 672.
  RectTransform* holder = kit::Centred("MedalHolder", root->GetTransform(), {0, 0}, {10, 10});
  holder->SetLocalScale({1.6f, 1.6f, 1});
  GameObject* light = Light(holder, {0, 0}, 420);
  RectTransform* medal = kit::Centred("Medal", holder, {0, 0}, {200, 240});
  kit::Art(medal, nullptr);
  auto* popup = root->AddComponent<wrongpicture::PopUpMedal>();
  popup->objImgMedal = medal->GetGameObject();
  popup->objLight = light;
  return popup;
}

wrongpicture::PopupHint* BuildPopupHint(Transform* canvas) {
  GameObject* root = PopupRoot("PopupHint", canvas, true);
  // Works like the medal's holder with a factor of 1.4: the 200-unit picture shows at 280 and the
  // light at 616. The picture is fixed here, where the medal's is left empty.
  RectTransform* holder = kit::Centred("HintHolder", root->GetTransform(), {0, 0}, {10, 10});
  holder->SetLocalScale({1.4f, 1.4f, 1});
  GameObject* light = Light(holder, {0, 0}, 440);
  RectTransform* hint = kit::Centred("Hint", holder, {0, 0}, {200, 200});
  kit::Art(hint, TemplateArtOrNull(HINT_PICTURE_ART));
  auto* popup = root->AddComponent<wrongpicture::PopupHint>();
  popup->objLight = light;
  popup->objHint = hint->GetGameObject();
  return popup;
}

wrongpicture::PopUpVsEnd* BuildPopUpVsEnd(Transform* canvas) {
  // There are two levels: popupRoot carries the dim sheet, the component and the button, while
  // root is the panel with the characters. The component gets the panel as objRoot, so moving or
  // scaling that leaves the dim sheet and the button as they are.
  GameObject* popupRoot = PopupRoot("PopUpVsEnd", canvas, true);
  RectTransform* root = kit::Centred("Root", popupRoot->GetTransform(), {0, 30}, {820, 520});
  kit::Picture(root, kit::PANEL_ART);
  // Centred near the left character, and made before it so that it shines from behind.
  GameObject* light = Light(root, {-190, 10}, 460);
  light->GetTransform()->SetLocalEulerAngles({0, 0, 12});
  // One-unit markers in the panel's own space, directly below the centres of the two characters,
  // for the component to read positions from.
  GameObject* leftAnchor = kit::Centred("GizmoLeft", root, {-190, -190}, {1, 1})->GetGameObject();
  GameObject* rightAnchor = kit::Centred("GizmoRight", root, {190, -190}, {1, 1})->GetGameObject();
  // The component is added before the characters because the loop below reads its imageScale.
  // Taking the scale from there keeps the built size and the component's own idea of it equal.
  auto* popup = popupRoot->AddComponent<wrongpicture::PopUpVsEnd>();
  RectTransform* left = kit::Centred("LeftCharacter", root, {-190, -60}, {320, 320});
  RectTransform* right = kit::Centred("RightCharacter", root, {190, -60}, {320, 320});
  for (RectTransform* c : {left, right}) {
    kit::Art(c, nullptr);
    c->SetLocalScale({popup->imageScale, popup->imageScale, 1});
  }
  kit::Art(kit::Centred("VsMark", root, {0, 150}, {150, 100}), TemplateArtOrNull(VS_MARK_ART));
  // The glyph is part of each face, so the face alone says "next" after a win and "again" after a loss.
  engine::SpritePtr done = SceneArt::Stamp(TemplateArtOrNull(DONE_ART),
                                           SceneArt::NextGlyph(80, engine::Color::White(), kit::INK), {0, 6});
  engine::SpritePtr again = SceneArt::Stamp(
      TemplateArtOrNull(RESTART_ART), SceneArt::RestartGlyph(84, engine::Color::White(), kit::INK), {0, 6});
  // The button hangs over the panel's lower edge. The panel ends at 30 - 260 = -230 and the button
  // reaches from -325 to -205, so they overlap by 25 units.
  RectTransform* buttonRect = kit::Centred("Button", popupRoot->GetTransform(), {0, -265}, {240, 120});
  // Starts with the "next" face; the component holds both faces and can swap them.
  kit::ButtonOn(kit::Art(buttonRect, done));
  popup->objRoot = root->GetGameObject();
  popup->objLeftCharacter = left->GetGameObject();
  popup->objRightCharacter = right->GetGameObject();
  popup->objButton = buttonRect->GetGameObject();
  popup->sprBtnDone = done;
  popup->sprBtnRestart = again;
  popup->gizmoLeft = leftAnchor;
  popup->gizmoRight = rightAnchor;
  return popup;
}

// Builds the objects first and then one clip that drives them by name. The numbers take a second
// each from 0 to 3, and the star follows from 3 to 3.7.
GameObject* BuildCountDown(Transform* canvas) {
  RectTransform* root = kit::Stretched("CountDown", canvas);
  CountDownNumber("Three", root, "3");
  CountDownNumber("Two", root, "2");
  CountDownNumber("One", root, "1");
  // Transparent until its alpha track raises it at second 3.
  kit::Art(kit::Centred("Go", root, {0, 0}, {260, 260}), TemplateArtOrNull(STAR_ART))->SetAlpha(0);

  auto clip = std::make_shared<AnimationClip>("CountDown");
  // The count-down runs once per start; looping would fire the event again on each round.
  clip->loop = false;
  // The starts and lengths join without a gap or overlap. If one of them changes, the later
  // starts, the star's keys and the event time have to move along.
  AddNumberTracks(*clip, "Three", 0, 1);
  AddNumberTracks(*clip, "Two", 1, 1);
  AddNumberTracks(*clip, "One", 2, 1);
  clip->AddTrack("Go", EAnimatedProperty::ColorAlpha, {{{3, 0}, {3.08f, 1}, {3.5f, 1}, {3.7f, 0}}});
  // The star overshoots to 1.2, settles at 1 and then grows to 1.4 while the alpha track fades it
  // out from 3.5 to 3.7.
  clip->AddTrack("Go", EAnimatedProperty::LocalScaleX, {{{3, 0.3f}, {3.2f, 1.2f}, {3.35f, 1}, {3.7f, 1.4f}}});
  clip->AddTrack("Go", EAnimatedProperty::LocalScaleY, {{{3, 0.3f}, {3.2f, 1.2f}, {3.35f, 1}, {3.7f, 1.4f}}});
  clip->AddTrack("Go", EAnimatedProperty::LocalRotationZ, {{{3, -30}, {3.35f, 0}}});
  // The event fires at 3.4, while the star is still fully visible and 0.3 seconds before the last
  // key, so what waits for it can begin under the fading star.
  clip->AddEvent(3.4f, wrongpicture::AnimEventDetector::EVENT_NAME);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("CountDown", clip);
  root->GetGameObject()->AddComponent<engine::Animator>()->SetController(controller);
  // The detector sits on the same object as the Animator whose clip raises the event, and the name
  // comes from the detector's own constant, so the two can't drift apart.
  root->GetGameObject()->AddComponent<wrongpicture::AnimEventDetector>();
  root->GetGameObject()->SetActive(false);
  return root->GetGameObject();
}

wrongpicture::VsDisplay* BuildVsDisplay(Transform* parent) {
  GameObject* root = GameObject::Create("VsDisplay", parent);
  // The parts share the "Popup" layer and are stacked by order alone: dim sheet 0, characters 2,
  // VS mark 3.
  engine::SpriteRenderer* dim =
      kit::WorldSprite("Dim", root->GetTransform(), TemplateArtOrNull(BLOCK_ART), "Popup", 0);
  dim->SetColor(WrongPicStyle::DIM);
  dim->GetTransform()->SetLocalScale({240, 140, 1});
  // Makes an empty marker at a world position; SetPosition is used here and not the local form, so
  // x and y don't depend on where the parent is.
  auto anchor = [&](const char* name, float x) {
    GameObject* go = GameObject::Create(name, root->GetTransform());
    go->GetTransform()->SetPosition({x, -0.3f, 0});
    return go;
  };
  auto* display = root->AddComponent<wrongpicture::VsDisplay>();
  // Each pair holds the start first and the end second. The view is 12.8 units wide, so a start at
  // 9 is beyond its edge at 6.4, and the end at 3.3 is near the middle of that half.
  display->gizmoLeft = {anchor("LeftStart", -9.0f), anchor("LeftEnd", -3.3f)};
  display->gizmoRight = {anchor("RightStart", 9.0f), anchor("RightEnd", 3.3f)};
  // Both characters are built without a sprite; the display gets the renderers as well as the
  // objects, so it can set the picture and move it.
  engine::SpriteRenderer* left = kit::WorldSprite("CharacterLeft", root->GetTransform(), nullptr, "Popup", 2);
  engine::SpriteRenderer* right =
      kit::WorldSprite("CharacterRight", root->GetTransform(), nullptr, "Popup", 2);
  for (auto* c : {left, right}) c->GetTransform()->SetLocalScale({1.3f, 1.3f, 1});
  engine::SpriteRenderer* mark =
      kit::WorldSprite("VS", root->GetTransform(), TemplateArtOrNull(VS_MARK_ART), "Popup", 3);
  mark->GetTransform()->SetPosition({0, -0.09f, 0});
  display->objVS = mark->GetGameObject();
  display->objCharacterLeft = left->GetGameObject();
  display->objCharacterRight = right->GetGameObject();
  display->sprCharacterLeft = left;
  display->sprCharacterRight = right;
  root->SetActive(false);
  return display;
}

wrongpicture::WrongTutorialController* BuildTutorial(Transform* parent) {
  GameObject* root = GameObject::Create("Tutorial", parent);
  // The veil is a child of the hole object, so moving the hole carries the whole dark sheet with
  // it and the opening lands on the new spot.
  GameObject* hole = GameObject::Create("Hole", root->GetTransform());
  engine::SpriteRenderer* veil = kit::WorldSprite(
      "Veil", hole->GetTransform(), SceneArt::Veil(27.0f, 16.0f, 0.85f, 24), "UI", TUTORIAL_ORDER);
  engine::SpriteRenderer* arrow =
      kit::WorldSprite("Arrow", root->GetTransform(), TemplateArtOrNull(ARROW_ART), "UI", TUTORIAL_ORDER + 1);
  // The hand comes from a template of the guide scenes, which has to be registered before this
  // runs. If no object comes back, handGuideClick stays unset and the rest of the tutorial is
  // still built.
  GameObject* hand = engine::Templates::Instantiate(HAND_GUIDE_CLICK_TEMPLATE, root->GetTransform());
  auto* tutorial = root->AddComponent<wrongpicture::WrongTutorialController>();
  tutorial->sprMaskBackground = veil;
  tutorial->objMasking = hole;
  tutorial->sprRenderArrow = arrow;
  if (hand) tutorial->handGuideClick = hand->GetComponent<guide::HandGuideClick>();
  // Unlike the popups and the versus display, the tutorial is handed back active.
  return tutorial;
}

}  // namespace tulvi::game::scenes
