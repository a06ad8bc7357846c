/*
 * Builds the overlay canvas and the full-screen effects shown on it: a fade, a mask with a hole,
 * and three loading screens. Each builder takes a parent transform, assembles its objects under
 * one root and returns that root. The component that runs an effect sits on the root and, on the
 * loading screens, is handed the image, text or slider it drives, so it needs no search by name.
 * RegisterCommonTemplates passes the builders to the engine's Templates under path names. The
 * builders share constants but no changing state, so one can be edited without touching the
 * others.
 */
#include "game/scenes/common_templates.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/common/fade.h"
#include "game/common/focus.h"
#include "game/common/focus_mask.h"
#include "game/common/loading_progress.h"
#include "game/common/loading_sprite.h"
#include "game/common/loading_sprite_transparent.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/success_effect_template.h"

namespace tulvi::game::scenes {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

// Paths of the art in the resource folder.
constexpr const char* FADE_ART = "UI/Common/fade";
constexpr const char* LOADING_BACKGROUND_ART = "UI/Loading/loading_bg";
// A prefix that the frame numbers complete, used by both the character screen and the progress
// screen.
constexpr const char* LOADING_FRAME_ART = "UI/Loading/loading_";  // 0..5
// Must match the numbered files: a count of 6 goes with frames 0 to 5.
constexpr int LOADING_FRAME_COUNT = 6;
// Frames per second of the loading character's animation.
constexpr float LOADING_FRAME_RATE = 8;
constexpr const char* LOADING_TRANS_BACKGROUND_ART = "UI/Loading/loading_trans_bg";
constexpr const char* LOADING_TRANS_FRAME_ART = "UI/Loading/loading_trans_";  // 0..3
constexpr int LOADING_TRANS_FRAME_COUNT = 4;
constexpr const char* PROGRESS_BACK_ART = "UI/Loading/progress_back";
constexpr const char* PROGRESS_FRONT_ART = "UI/Loading/progress_front";

// Light text over the dimmed screen.
const Color TEXT_COLOR = Color::White();

// Accepts any component and works on its game object. The image is returned so that callers can
// chain SetSprite or keep it for the effect's component.
Image* AddImage(engine::Component* rect, const Color& color, bool raycastTarget) {
  Image* image = rect->GetGameObject()->AddComponent<Image>();
  image->SetColor(color);
  image->raycastTarget = raycastTarget;
  return image;
}

// The overlay canvas of the screen effects; its first child is the full-screen touch blocker.
GameObject* BuildCanvas(Transform* parent) {
  // The screen-effect manager binds the camera.
  RectTransform* root = kit::Canvas("canvas", parent, {});
  root->Stretch();
  // Clear and not hit until the manager blocks touches.
  AddImage(kit::Stretched("Block", root), Color{0, 0, 0, 0}, false);
  return root->GetGameObject();
}

// A full-screen white image, clear until faded in; it takes the touches it covers.
GameObject* BuildFade(Transform* parent) {
  RectTransform* root = kit::Stretched("Fade", parent);
  AddImage(root, Color{1, 1, 1, 0}, true)->SetSprite(TemplateArtOrNull(FADE_ART));
  root->GetGameObject()->AddComponent<common::Fade>();
  return root->GetGameObject();
}

// A dimmed screen with a round hole, drawn as geometry.
GameObject* BuildFocus(Transform* parent) {
  GameObject* root = kit::Root("Focus", parent);
  auto* mask = root->AddComponent<common::FocusMask>();
  // Alpha zero and no raycast: a freshly built mask neither darkens the screen nor takes touches.
  mask->SetColor(Color{0, 0, 0, 0});
  mask->raycastTarget = false;
  root->AddComponent<common::Focus>();
  return root;
}

// The loading character over its background.
GameObject* BuildLoadingSprite(Transform* parent) {
  RectTransform* root = kit::Stretched("LoadingSprite", parent);
  AddImage(root, Color::White(), true)->SetSprite(TemplateArtOrNull(LOADING_BACKGROUND_ART));
  RectTransform* character = kit::Centred("Character", root, {0, 0}, {320, 320});
  Image* image = AddImage(character, Color::White(), false);
  std::vector<engine::SpritePtr> frames = TemplateFrames(LOADING_FRAME_ART, LOADING_FRAME_COUNT);
  // Read the first frame before the vector is moved into the clip below, as the move may leave it
  // empty. Without frames the image simply keeps no sprite.
  if (!frames.empty()) image->SetSprite(frames.front());
  auto clip = std::make_shared<engine::AnimationClip>("Loading");
  // At 8 frames per second the six frames make a loop of 6 / 8 = 0.75 seconds.
  clip->frameRate = LOADING_FRAME_RATE;
  clip->loop = true;
  clip->frames = std::move(frames);
  // The Animator goes on the character, the object that carries the image, and not on the root
  // with the background.
  character->GetGameObject()->AddComponent<engine::Animator>()->SetClips({clip});
  auto* loading = root->GetGameObject()->AddComponent<common::LoadingSprite>();
  loading->animationImage = image;
  return root->GetGameObject();
}

// The transparent loading screen: a small picture and "Now Loading" at the lower right.
GameObject* BuildLoadingSpriteTransparent(Transform* parent) {
  RectTransform* root = kit::Stretched("LoadingSpriteTransparent", parent);
  AddImage(root, Color::White(), true)->SetSprite(TemplateArtOrNull(LOADING_TRANS_BACKGROUND_ART));
  // Both rectangles are placed by their centres from the lower right corner. The picture spans x
  // -540 to -340 and the label -330 to -30, which leaves a gap of 10; move or resize them
  // together.
  RectTransform* pictureRect =
      kit::Rect("Picture", root, kit::BOTTOM_RIGHT, kit::CENTRE, {-440, 90}, {200, 80});
  Image* image = AddImage(pictureRect, Color::White(), false);
  image->preserveAspect = true;
  RectTransform* labelRect = kit::Rect("Text", root, kit::BOTTOM_RIGHT, kit::CENTRE, {-180, 90}, {300, 60});
  engine::Text* text =
      kit::Label(labelRect, "Now Loading",
                 {.fontSize = 36, .color = TEXT_COLOR, .alignment = engine::ETextAnchor::MiddleLeft});
  // A text wider than the 300 units runs on past its rectangle instead of wrapping onto a second
  // line.
  text->horizontalOverflow = engine::Text::EHorizontalOverflow::Overflow;
  auto* loading = root->GetGameObject()->AddComponent<common::LoadingSpriteTransparent>();
  // No Animator here, unlike BuildLoadingSprite: the component receives the frames themselves
  // along with the image to show them on.
  loading->animationSprites = TemplateFrames(LOADING_TRANS_FRAME_ART, LOADING_TRANS_FRAME_COUNT);
  if (!loading->animationSprites.empty()) image->SetSprite(loading->animationSprites.front());
  loading->animationImage = image;
  loading->loadingText = text;
  return root->GetGameObject();
}

// An animated picture above a progress bar.
GameObject* BuildLoadingProgress(Transform* parent) {
  RectTransform* root = kit::Stretched("LoadingProgress", parent);
  AddImage(root, Color::White(), true)->SetSprite(TemplateArtOrNull(LOADING_BACKGROUND_ART));
  RectTransform* pictureRect = kit::Centred("Picture", root, {0, 60}, {320, 320});
  Image* image = AddImage(pictureRect, Color::White(), false);
  // Frames of other proportions are fitted inside the square instead of being stretched to it.
  image->preserveAspect = true;

  // The picture above reaches down to 60 - 160 = -100 and the bar's top edge is at -200 + 20 =
  // -180, so 80 units stay free between them.
  RectTransform* bar = kit::Centred("Slider", root, {0, -200}, {640, 40});
  Image* back = AddImage(bar, Color::White(), false);
  back->SetSprite(TemplateArtOrNull(PROGRESS_BACK_ART));
  // Sliced drawing keeps the ends of the bar undistorted at any width; the fill needs it most,
  // since its width changes with the progress.
  back->type = Image::EType::Sliced;
  RectTransform* fillRect = kit::Stretched("Fill", kit::Stretched("Fill Area", bar));
  Image* front = AddImage(fillRect, Color::White(), false);
  front->SetSprite(TemplateArtOrNull(PROGRESS_FRONT_ART));
  front->type = Image::EType::Sliced;
  auto* slider = bar->GetGameObject()->AddComponent<engine::Slider>();
  // The slider only displays progress; the player must not be able to drag it.
  slider->SetInteractable(false);
  slider->SetFillRect(fillRect);

  auto* progress = root->GetGameObject()->AddComponent<common::LoadingProgress>();
  progress->animationSprites = TemplateFrames(LOADING_FRAME_ART, LOADING_FRAME_COUNT);
  if (!progress->animationSprites.empty()) image->SetSprite(progress->animationSprites.front());
  progress->animationImage = image;
  progress->slider = slider;
  return root->GetGameObject();
}

}  // namespace

// Run this before any of these paths is requested. The strings are the lookup keys, so renaming
// one means changing its users too.
void RegisterCommonTemplates() {
  engine::Templates::Register("Prefabs/canvas", BuildCanvas);
  engine::Templates::Register("Prefabs/Fade", BuildFade);
  engine::Templates::Register("Prefabs/Focus", BuildFocus);
  engine::Templates::Register("Prefabs/LoadingSprite", BuildLoadingSprite);
  engine::Templates::Register("Prefabs/LoadingSpriteTransparent", BuildLoadingSpriteTransparent);
  engine::Templates::Register("Prefabs/LoadingProgress", BuildLoadingProgress);
  engine::Templates::Register(SUCCESS_EFFECT_TEMPLATE, BuildSuccessEffect);
}

}  // namespace tulvi::game::scenes
