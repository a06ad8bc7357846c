#include "game/scenes/common_templates.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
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
#include "game/scenes/success_effect_template.h"
#include "game/scenes/kit/template_art.h"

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
constexpr const char* LOADING_FRAME_ART = "UI/Loading/loading_";  // 0..5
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

// A UI object under parent: a rectangle stretched over it, or of the given size at its centre.
RectTransform* AddRect(GameObject* go, std::optional<Vector2> size = std::nullopt) {
  RectTransform* rt = go->AddComponent<RectTransform>();
  if (size) {
    rt->SetSizeDelta(*size);
  } else {
    rt->Stretch();
  }
  return rt;
}

GameObject* Child(GameObject* parent, const char* name) {
  return GameObject::Create(name, parent->GetTransform());
}

Image* AddImage(GameObject* go, const Color& color, bool raycastTarget) {
  Image* image = go->AddComponent<Image>();
  image->SetColor(color);
  image->raycastTarget = raycastTarget;
  return image;
}

// The overlay canvas of the screen effects; its first child is the full-screen touch blocker.
GameObject* BuildCanvas(Transform* parent) {
  GameObject* root = GameObject::Create("canvas", parent);
  AddRect(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::ERenderMode::ScreenSpaceCamera;
  canvas->planeDistance = 10;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::EScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;
  root->AddComponent<engine::GraphicRaycaster>();
  GameObject* block = Child(root, "Block");
  AddRect(block);
  // Clear and not hit until the manager blocks touches.
  AddImage(block, Color{0, 0, 0, 0}, false);
  return root;
}

// A full-screen white image, clear until faded in; it takes the touches it covers.
GameObject* BuildFade(Transform* parent) {
  GameObject* root = GameObject::Create("Fade", parent);
  AddRect(root);
  AddImage(root, Color{1, 1, 1, 0}, true)->SetSprite(TemplateArtOrNull(FADE_ART));
  root->AddComponent<common::Fade>();
  return root;
}

// A dimmed screen with a round hole, drawn as geometry.
GameObject* BuildFocus(Transform* parent) {
  GameObject* root = GameObject::Create("Focus", parent);
  AddRect(root);
  auto* mask = root->AddComponent<common::FocusMask>();
  mask->SetColor(Color{0, 0, 0, 0});
  mask->raycastTarget = false;
  root->AddComponent<common::Focus>();
  return root;
}

// The loading character over its background.
GameObject* BuildLoadingSprite(Transform* parent) {
  GameObject* root = GameObject::Create("LoadingSprite", parent);
  AddRect(root);
  AddImage(root, Color::White(), true)->SetSprite(TemplateArtOrNull(LOADING_BACKGROUND_ART));
  GameObject* character = Child(root, "Character");
  AddRect(character, Vector2{320, 320});
  Image* image = AddImage(character, Color::White(), false);
  std::vector<engine::SpritePtr> frames = TemplateFrames(LOADING_FRAME_ART, LOADING_FRAME_COUNT);
  if (!frames.empty()) image->SetSprite(frames.front());
  auto clip = std::make_shared<engine::AnimationClip>("Loading");
  clip->frameRate = LOADING_FRAME_RATE;
  clip->loop = true;
  clip->frames = std::move(frames);
  character->AddComponent<engine::Animator>()->SetClips({clip});
  auto* loading = root->AddComponent<common::LoadingSprite>();
  loading->animationImage = image;
  return root;
}

// The transparent loading screen: a small picture and "Now Loading" at the lower right.
GameObject* BuildLoadingSpriteTransparent(Transform* parent) {
  GameObject* root = GameObject::Create("LoadingSpriteTransparent", parent);
  AddRect(root);
  AddImage(root, Color::White(), true)->SetSprite(TemplateArtOrNull(LOADING_TRANS_BACKGROUND_ART));
  GameObject* picture = Child(root, "Picture");
  RectTransform* pictureRect = AddRect(picture, Vector2{200, 80});
  pictureRect->SetAnchors({1, 0}, {1, 0});
  pictureRect->SetAnchoredPosition({-440, 90});
  Image* image = AddImage(picture, Color::White(), false);
  image->preserveAspect = true;
  GameObject* label = Child(root, "Text");
  RectTransform* labelRect = AddRect(label, Vector2{300, 60});
  labelRect->SetAnchors({1, 0}, {1, 0});
  labelRect->SetAnchoredPosition({-180, 90});
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("Now Loading");
  text->SetFontSize(36);
  text->alignment = engine::ETextAnchor::MiddleLeft;
  text->horizontalOverflow = engine::Text::EHorizontalOverflow::Overflow;
  text->SetColor(TEXT_COLOR);
  text->raycastTarget = false;
  auto* loading = root->AddComponent<common::LoadingSpriteTransparent>();
  loading->animationSprites = TemplateFrames(LOADING_TRANS_FRAME_ART, LOADING_TRANS_FRAME_COUNT);
  if (!loading->animationSprites.empty()) image->SetSprite(loading->animationSprites.front());
  loading->animationImage = image;
  loading->loadingText = text;
  return root;
}

// An animated picture above a progress bar.
GameObject* BuildLoadingProgress(Transform* parent) {
  GameObject* root = GameObject::Create("LoadingProgress", parent);
  AddRect(root);
  AddImage(root, Color::White(), true)->SetSprite(TemplateArtOrNull(LOADING_BACKGROUND_ART));
  GameObject* picture = Child(root, "Picture");
  RectTransform* pictureRect = AddRect(picture, Vector2{320, 320});
  pictureRect->SetAnchoredPosition({0, 60});
  Image* image = AddImage(picture, Color::White(), false);
  image->preserveAspect = true;

  GameObject* bar = Child(root, "Slider");
  RectTransform* barRect = AddRect(bar, Vector2{640, 40});
  barRect->SetAnchoredPosition({0, -200});
  Image* back = AddImage(bar, Color::White(), false);
  back->SetSprite(TemplateArtOrNull(PROGRESS_BACK_ART));
  back->type = Image::EType::Sliced;
  GameObject* fillArea = Child(bar, "Fill Area");
  AddRect(fillArea);
  GameObject* fill = Child(fillArea, "Fill");
  RectTransform* fillRect = AddRect(fill);
  Image* front = AddImage(fill, Color::White(), false);
  front->SetSprite(TemplateArtOrNull(PROGRESS_FRONT_ART));
  front->type = Image::EType::Sliced;
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(fillRect);

  auto* progress = root->AddComponent<common::LoadingProgress>();
  progress->animationSprites = TemplateFrames(LOADING_FRAME_ART, LOADING_FRAME_COUNT);
  if (!progress->animationSprites.empty()) image->SetSprite(progress->animationSprites.front());
  progress->animationImage = image;
  progress->slider = slider;
  return root;
}

}  // namespace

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
