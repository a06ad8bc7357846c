/*
 * Builds the spot-the-difference game scene and connects its parts. The picture field, the
 * canvases with headers, count-down and popups, the overlays and the AI seeker are created first,
 * and the game controller last, when everything it refers to exists. From then on control reaches
 * the controller through callbacks: the end-of-stage popup, the hint button, the count-down
 * animation and the AI seeker each call one of its methods. Single and versus parts are both built
 * whatever the mode, and the controller receives both sets.
 */
#include "game/scenes/wrongpicture/game_scene.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/common/game_data.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/input/input_manager.h"
#include "game/localize/localize_resource_manager.h"
#include "game/scenes/kit/scene_art.h"
#include "game/scenes/kit/scene_content.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/success_effect_template.h"
#include "game/scenes/wrongpicture/scene_parts.h"
#include "game/scenes/wrongpicture/templates.h"
#include "game/wrongpicture/anim_event_detector.h"
#include "game/wrongpicture/balloon_controller.h"
#include "game/wrongpicture/fake_ai_seeker.h"
#include "game/wrongpicture/hint_button_controller.h"
#include "game/wrongpicture/icon_vs_gauge.h"
#include "game/wrongpicture/pop_up_medal.h"
#include "game/wrongpicture/pop_up_next.h"
#include "game/wrongpicture/pop_up_vs_end.h"
#include "game/wrongpicture/popup_hint.h"
#include "game/wrongpicture/psb_generator.h"
#include "game/wrongpicture/star_controller.h"
#include "game/wrongpicture/vs_display.h"
#include "game/wrongpicture/wrong_picture_game_controller.h"
#include "game/wrongpicture/wrong_tutorial_controller.h"

namespace tulvi::game::scenes {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Transform;
using wrongpicture::WrongPictureGameController;

namespace {

constexpr const char* BACKGROUND_ART = "UI/Background/bg_wrongpicture";
constexpr const char* FRAME_ART = "UI/Game/picture_frame";
constexpr const char* STAR_ART = "UI/Game/star_full";
constexpr int FRAME_WIDTH = 640;
constexpr int FRAME_HEIGHT = 540;
constexpr int BALLOON_ORDER = 100;
constexpr int PARTICLE_ORDER = 60;

// Creates a system that stays silent: it does not play on awake and its emission is off. The rates
// set by Fanfare and Spread therefore produce nothing until emission is enabled.
ParticleSystem* Particles(const char* name, Transform* parent, engine::Vector3 position) {
  GameObject* go = GameObject::Create(name, parent);
  go->GetTransform()->SetPosition(position);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->SetSortingLayerName("Popup");
  ps->SetSortingOrder(PARTICLE_ORDER);
  ps->emission.enabled = false;
  return ps;
}

// Stars and confetti raining from the top edge after a versus win.
ParticleSystem* Fanfare(Transform* parent) {
  ParticleSystem* ps = Particles("ParticleFanfare", parent, {0, 4.2f, 0});
  ps->main.startLifetime = {3.0f, 4.0f};
  ps->main.startSpeed = {0.5f, 1.5f};
  ps->main.startSize = {0.18f, 0.34f};
  ps->main.startRotation = {0, 360};
  // A weak pull, so the pieces gain speed slowly as they fall.
  ps->main.gravityModifier = 0.12f;
  ps->main.startColor = engine::ColorRange(Color::White(), WrongPicStyle::CORAL);
  ps->main.simulationSpace = engine::EParticleSpace::World;
  ps->emission.rateOverTime = 28;
  ps->shape.shape = engine::EParticleShape::Box;
  // A thin strip 13.5 units wide, centred on the object, so pieces start anywhere from x = -6.75
  // to 6.75.
  ps->shape.scale = {13.5f, 0.2f};
  // Turns the box's emission direction from up to down; Spread leaves it unturned and its bubbles
  // rise.
  ps->shape.rotation = 180;
  ps->rotationOverLifetime.enabled = true;
  ps->rotationOverLifetime.angularVelocity = {-180, 180};
  ps->look.sprites = {TemplateArtOrNull(STAR_ART), SceneArt::Disc(32, kit::SUNSHINE, kit::INK, 3),
                      SceneArt::Disc(32, WrongPicStyle::SKY, kit::INK, 3)};
  // Unlike Spread, this object is also switched off, so it has to be activated before it can show
  // anything.
  ps->GetGameObject()->SetActive(false);
  return ps;
}

// Soft bubbles drifting up after a versus loss.
ParticleSystem* Spread(Transform* parent) {
  ParticleSystem* ps = Particles("ParticleSpread", parent, {0, -4.2f, 0});
  // Lifetime and speed together set how high a bubble gets. With no gravity set here, the slowest
  // and shortest-lived climbs 3.0 x 0.8 = 2.4 units and the fastest and longest-lived 4.5 x 1.6 =
  // 7.2, so from y = -4.2 they fade out between about -1.8 and 3.0.
  ps->main.startLifetime = {3.0f, 4.5f};
  ps->main.startSpeed = {0.8f, 1.6f};
  ps->main.startSize = {0.15f, 0.4f};
  ps->main.startColor = engine::ColorRange(Color{0.75f, 0.9f, 1, 0.7f}, Color{1, 1, 1, 0.5f});
  ps->main.simulationSpace = engine::EParticleSpace::World;
  ps->emission.rateOverTime = 14;
  ps->shape.shape = engine::EParticleShape::Box;
  ps->shape.scale = {13.5f, 0.2f};
  return ps;
}

}  // namespace

void BuildWrongPicGameScene(engine::Scene& /*scene*/) {
  // Runs before the first art lookup below, so that the content is there when the sprites are
  // asked for.
  EnsureGameContent();
  const bool versus = common::GameData::SpotGameMode == common::GameData::ESpotMode::VSMode;

  engine::Camera* camera = kit::MainCamera(Color{0.55f, 0.82f, 0.98f, 1});
  kit::EventSystem();
  input::InputManager::Instance();

  // The play field: everything here shakes together on repeated misses.
  GameObject* field = GameObject::Create("Background");
  // Only children of this transform take part in the shake. The canvases and the overlays are
  // created outside it and stay still.
  Transform* fieldTransform = field->GetTransform();
  kit::WorldSprite("BackgroundImage", fieldTransform, TemplateArtOrNull(BACKGROUND_ART), "Background", 0);
  // One sliced sprite serves both frames.
  engine::SpritePtr frame = SceneArt::SlicedOrNull(FRAME_ART, FRAME_WIDTH, FRAME_HEIGHT);
  kit::WorldSprite("FrameLeft", fieldTransform, frame, "Background", 1)
      ->GetTransform()
      ->SetPosition({-PICTURE_X, PICTURE_Y, 0});
  kit::WorldSprite("FrameRight", fieldTransform, frame, "Background", 1)
      ->GetTransform()
      ->SetPosition({PICTURE_X, PICTURE_Y, 0});
  // Empty markers at the same points as the two frames, from which the controller knows the
  // picture centres. If a frame is moved, its marker has to move with it.
  GameObject* left = GameObject::Create("GizmoLeft", fieldTransform);
  left->GetTransform()->SetPosition({-PICTURE_X, PICTURE_Y, 0});
  GameObject* right = GameObject::Create("GizmoRight", fieldTransform);
  right->GetTransform()->SetPosition({PICTURE_X, PICTURE_Y, 0});
  // These three roots start empty and are handed to the controller as parents for the pictures,
  // the success marks and the hints. Being under the field, their contents shake with it.
  GameObject* psbRoot = GameObject::Create("PsbRoot", fieldTransform);
  GameObject* successRoot = GameObject::Create("SuccessRoot", fieldTransform);
  GameObject* hintRoot = GameObject::Create("HintRoot", fieldTransform);

  // The canvases show the whole reference view on any screen.
  engine::RectTransform* headerCanvas =
      kit::Canvas("HeaderCanvas", nullptr, {.camera = camera, .layer = "Foreground", .expand = true});
  // The bar and both mode headers share one canvas.
  HeaderParts bar = BuildHeaderBar(headerCanvas);
  SingleHeaderParts single = BuildSingleHeader(headerCanvas);
  VsHeaderParts vs = BuildVsHeader(headerCanvas);

  engine::RectTransform* countCanvas = kit::Canvas(
      "CountDownCanvas", nullptr, {.camera = camera, .layer = "Popup", .order = 10, .expand = true});
  // The count-down's canvas has order 10 on the layer "Popup", which keeps it below the particles,
  // at order 60 on the same layer.
  GameObject* countDown = BuildCountDown(countCanvas);

  engine::RectTransform* popupCanvas =
      kit::Canvas("GamePopupCanvas", nullptr, {.camera = camera, .layer = "Popup", .expand = true});
  // The four popups are siblings on one canvas, so one built later is drawn over those built
  // before it.
  wrongpicture::PopUpNext* next = BuildPopUpNext(popupCanvas);
  wrongpicture::PopUpMedal* medal = BuildPopUpMedal(popupCanvas);
  wrongpicture::PopupHint* hint = BuildPopupHint(popupCanvas);
  wrongpicture::PopUpVsEnd* vsEnd = BuildPopUpVsEnd(popupCanvas);

  GameObject* world = GameObject::Create("Overlays");
  wrongpicture::VsDisplay* display = BuildVsDisplay(world->GetTransform());
  wrongpicture::WrongTutorialController* tutorial = BuildTutorial(world->GetTransform());
  wrongpicture::BalloonController* balloons = BuildBalloonController(world->GetTransform(), BALLOON_ORDER);
  ParticleSystem* fanfare = Fanfare(world->GetTransform());
  ParticleSystem* spread = Spread(world->GetTransform());

  GameObject* aiObject = GameObject::Create("FakeAiSeeker");
  auto* ai = aiObject->AddComponent<wrongpicture::FakeAiSeeker>();

  GameObject* controllerObject = GameObject::Create("WrongPictureGameController");
  auto* controller = controllerObject->AddComponent<WrongPictureGameController>();
  controller->mainCamera = camera;
  controller->objBackground = field;
  // Effects are passed as template names, not as objects, here and for the miss and success marks
  // below. The names must be registered by the time the controller asks for them.
  controller->hintEffectTemplate = HINT_EFFECT_TEMPLATE;
  controller->objParentHint = hintRoot;
  controller->backButton = bar.backButton;
  controller->objPsbRoot = psbRoot;
  controller->gizmoLeftPsd = left;
  controller->gizmoRightPsd = right;
  // The order matters to whoever indexes this list: the single header is 0 and the versus header
  // 1.
  controller->objHeaderUI = {single.root, vs.root};
  controller->starController = single.stars;
  controller->txtLevel = single.level;
  controller->objCountDown = countDown;
  controller->txtVsStage = vs.stage;
  controller->iconVsUserGauge = vs.user;
  controller->iconVsAiGauge = vs.ai;
  controller->fakeAiSeeker = ai;
  controller->missMarkTemplate = EFFECT_WRONG_TEMPLATE;
  controller->successMarkTemplate = SUCCESS_EFFECT_TEMPLATE;
  controller->objSuccessRoot = successRoot;
  controller->popUpNext = next;
  controller->popUpVsEnd = vsEnd;
  controller->popupMedal = medal;
  controller->popupHint = hint;
  controller->balloonController = balloons;
  controller->vsDisplay = display;
  controller->particleFanfare = fanfare;
  controller->particleSpread = spread;
  // The controller takes the tutorial's object, not its component.
  controller->objTutorial = tutorial->GetGameObject();

  // The scene's connections.
  engine::Ref<WrongPictureGameController> ref(controller);
  next->onClickNextButton.AddListener(controller, [ref] {
    if (auto* c = ref.Get()) c->SetNextStage();
  });
  // Connected only if the header supplied a hint button. The gizmo is asked for when the button
  // completes, not when the scene is built, so the hint uses the gizmo current at that moment.
  if (common::UIButton* hintButton = single.hintButton.Get()) {
    engine::Ref<wrongpicture::HintButtonController> hintRef = single.hint;
    hintButton->onComplete.AddListener(controller, [ref, hintRef] {
      auto* c = ref.Get();
      auto* h = hintRef.Get();
      if (c && h) c->ShowHint(h->GetHintGizmo());
    });
  }
  // The count-down animation starts the game: its event leads to OnStartGameFromAnim. Without a
  // detector on the count-down object this connection is not made, so a replacement for that
  // object needs one too.
  if (auto* detector = countDown->GetComponent<wrongpicture::AnimEventDetector>()) {
    detector->onEventCallback.AddListener(controller, [ref] {
      if (auto* c = ref.Get()) c->OnStartGameFromAnim();
    });
  }
  // The seeker is connected in both modes; this callback is how its finds reach the controller.
  ai->onFoundCallback.AddListener(controller, [ref] {
    if (auto* c = ref.Get()) c->OnAiFoundAnswer();
  });
  (void)versus;
}

// The templates are registered along with the scene, before it can be loaded by name, because its
// controller refers to effects by template name.
void RegisterWrongPicGameScene(engine::SceneManager& scenes) {
  RegisterWrongPicTemplates();
  scenes.Register(WRONG_PIC_GAME_SCENE, BuildWrongPicGameScene);
}

}  // namespace tulvi::game::scenes
