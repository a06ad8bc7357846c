/*
 * Builds the overlay canvas once when the manager wakes and adds each effect to it on first
 * request. The effect accessors share GetOrCreate, which keeps the result in a slot and hands the
 * same component back while it exists. Without a usable canvas the manager still works in part:
 * effects are parented to its own transform, and the camera and blocker calls do nothing. Update
 * keeps the canvas on the current main camera, which may change while this object lives on.
 */
#include "game/common/screen_effect_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/fade.h"
#include "game/common/focus.h"
#include "game/common/loading_progress.h"
#include "game/common/loading_sprite.h"
#include "game/common/loading_sprite_transparent.h"
#include "game/common/screen_extension.h"

namespace tulvi::game::common {

using engine::GameObject;
using engine::Log;

void ScreenEffectManager::AwakeInstance() {
  GameObject* extension = GameObject::Create("Extension", GetTransform());
  if (extension) Extension = extension->AddComponent<ScreenExtension>();

  GameObject* canvas = engine::Templates::Instantiate(canvasPath, GetTransform());
  if (!canvas) return;
  canvas->SetName("Canvas");
  _canvasInstance = canvas->GetComponent<engine::Canvas>();
  if (!_canvasInstance) {
    Log::Error("ScreenEffectManager: \"{}\" has no canvas", canvasPath);
    return;
  }
  SetCanvasCamera();
  _canvasInstance->SetSortingLayerName("UI");
  _canvasInstance->SetSortingOrder(CANVAS_SORTING_ORDER);
  // Must be looked up before any effect exists: GetOrCreate puts each new effect at the front of
  // the children, so child 0 is the blocker only at this point.
  if (engine::Transform* first = canvas->GetTransform()->GetChild(0))
    _blockImage = first->GetGameObject()->GetComponent<engine::Image>();
  if (!_blockImage) Log::Error("ScreenEffectManager: \"{}\" has no blocker image", canvasPath);
}

engine::Canvas* ScreenEffectManager::GetCanvas() const {
  return _canvasInstance.Get();
}

engine::Image* ScreenEffectManager::BlockImage() const {
  return _blockImage.Get();
}

void ScreenEffectManager::Update() {
  SetCanvasCamera();
}

void ScreenEffectManager::SetCanvasCamera() {
  if (engine::Canvas* canvas = _canvasInstance.Get()) canvas->worldCamera = engine::Camera::main();
}

void ScreenEffectManager::SetTouchable(bool enable) {
  if (engine::Image* block = _blockImage.Get()) block->raycastTarget = enable;
}

bool ScreenEffectManager::IsBlocking() const {
  engine::Image* block = _blockImage.Get();
  // The raycast flag alone is not enough, as a disabled or inactive blocker takes no touches.
  return block && block->raycastTarget && block->IsActiveAndEnabled();
}

void ScreenEffectManager::ResetRectTr(engine::RectTransform* rect) {
  if (!rect) return;
  // Anchors on the parent's opposite corners with zero offsets make the rectangle follow the
  // parent's size.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  rect->SetSizeDelta({0, 0});
  // Depth scale stays 1: a zero depth scale would make the rectangle's transform singular.
  rect->SetLocalScale({1, 1, 1});
  rect->SetAnchoredPosition({0, 0});
  // Read back after the anchored position is set, so x and y keep the layout's result and only the
  // depth is cleared.
  engine::Vector3 local = rect->LocalPosition();
  rect->SetLocalPosition({local.x, local.y, 0});
}

// Returns the effect held in slot or instantiates it from path. The slot is filled only at the
// very end, so a failed attempt leaves it empty and the next call tries again. The active flag
// applies to a new effect only; an existing one is returned in whatever state it is in.
template <class T>
T* ScreenEffectManager::GetOrCreate(engine::Ref<T>& slot, const std::string& path, const char* name,
                                    bool active) {
  // Done before the early return, so that reusing an effect after a scene change also gets the
  // current camera.
  SetCanvasCamera();
  if (T* existing = slot.Get()) return existing;
  engine::Canvas* canvas = _canvasInstance.Get();
  GameObject* effect = engine::Templates::Instantiate(path, canvas ? canvas->GetTransform() : GetTransform());
  if (!effect) return nullptr;
  T* component = effect->GetComponent<T>();
  if (!component) {
    Log::Error("ScreenEffectManager: \"{}\" carries no {}", path, name);
    // The instance is of no use without its component and would otherwise stay on the canvas, one
    // more for each call.
    engine::Object::Destroy(effect);
    return nullptr;
  }
  // First among the canvas's children: drawn beneath the blocker.
  effect->GetTransform()->SetAsFirstSibling();
  effect->SetName(name);
  // The cast gives null for a plain transform, which ResetRectTr ignores.
  ResetRectTr(dynamic_cast<engine::RectTransform*>(effect->GetTransform()));
  effect->SetActive(active);
  slot = component;
  return component;
}

common::Fade* ScreenEffectManager::Fade() {
  return GetOrCreate(_fadeInstance, fadePath, "Fade", false);
}
common::Focus* ScreenEffectManager::Focus() {
  return GetOrCreate(_focusInstance, focusPath, "Focus", true);
}
common::LoadingProgress* ScreenEffectManager::LoadingProgress() {
  return GetOrCreate(_loadingProgressInstance, loadingProgressPath, "LoadingProgress", false);
}
common::LoadingSprite* ScreenEffectManager::LoadingSprite() {
  return GetOrCreate(_loadingSpriteInstance, loadingSpritePath, "LoadingSprite", false);
}
common::LoadingSpriteTransparent* ScreenEffectManager::LoadingSpriteTransparent() {
  return GetOrCreate(_loadingSpriteTransparent, loadingSpriteTransparentPath, "LoadingSpriteTransparent",
                     false);
}

// Reads the slots directly, since the accessors would create a missing effect just to destroy it.
// The manager's own object goes last.
void ScreenEffectManager::DestroyAll() {
  if (auto* fade = _fadeInstance.Get()) Destroy(fade->GetGameObject());
  if (auto* focus = _focusInstance.Get()) Destroy(focus->GetGameObject());
  if (auto* progress = _loadingProgressInstance.Get()) Destroy(progress->GetGameObject());
  if (auto* loading = _loadingSpriteInstance.Get()) Destroy(loading->GetGameObject());
  Destroy(GetGameObject());
}

}  // namespace tulvi::game::common
