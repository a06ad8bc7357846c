#pragma once
// ScreenEffectManager: the screen-effect layer that survives scene changes. It owns an overlay canvas
// (pointed at the main camera, on the sorting layer "UI"), a full-screen touch blocker (the canvas's first
// child) and one instance of each transition effect, created from its template on first use. Screens
// reach the transitions through Extension (ScreenExtension).
#include <string>

#include "engine/core/ref.h"
#include "game/common/persistent_singleton.h"

namespace tulvi::engine {
class Canvas;
class Image;
class RectTransform;
class GameObject;
}  // namespace tulvi::engine

namespace tulvi::game::common {

class Fade;
class Focus;
class LoadingProgress;
class LoadingSprite;
class LoadingSpriteTransparent;
class ScreenExtension;

class ScreenEffectManager : public PersistentSingleton<ScreenEffectManager> {
 public:
  // Template paths of the canvas and the effects.
  const std::string canvasPath = "Prefabs/canvas";
  const std::string fadePath = "Prefabs/Fade";
  const std::string focusPath = "Prefabs/Focus";
  const std::string loadingProgressPath = "Prefabs/LoadingProgress";
  const std::string loadingSpritePath = "Prefabs/LoadingSprite";
  const std::string loadingSpriteTransparentPath = "Prefabs/LoadingSpriteTransparent";

  // The sorting order of the canvas within the layer "UI": over the screens' own interfaces.
  static constexpr int CANVAS_SORTING_ORDER = 1000;

  // The transition front-end.
  engine::Ref<ScreenExtension> Extension;

  // Each points the canvas at the current main camera, creates the effect when it does not exist yet
  // (inactive; the focus effect active) and returns it. Null only when its template yields nothing.
  common::Fade* Fade();
  common::Focus* Focus();
  common::LoadingProgress* LoadingProgress();
  common::LoadingSprite* LoadingSprite();
  common::LoadingSpriteTransparent* LoadingSpriteTransparent();

  // true: the blocker takes every touch meant for the scene underneath; false: touches go through.
  void SetTouchable(bool enable);
  // Whether the blocker currently takes touches.
  bool IsBlocking() const;
  // Points the canvas at the current main camera (also done every frame).
  void SetCanvasCamera();
  // Stretches a UI rectangle over its parent.
  static void ResetRectTr(engine::RectTransform* rect);
  // Destroys the fade, focus, progress and loading-character effects that exist, and the manager.
  void DestroyAll();

  engine::Canvas* GetCanvas() const;
  engine::Image* BlockImage() const;

 protected:
  void AwakeInstance() override;
  void Update() override;

 private:
  template <class T>
  T* GetOrCreate(engine::Ref<T>& slot, const std::string& path, const char* name, bool active);

  engine::Ref<engine::Canvas> _canvasInstance;
  engine::Ref<common::Fade> _fadeInstance;
  engine::Ref<common::Focus> _focusInstance;
  engine::Ref<common::LoadingProgress> _loadingProgressInstance;
  engine::Ref<common::LoadingSprite> _loadingSpriteInstance;
  engine::Ref<common::LoadingSpriteTransparent> _loadingSpriteTransparent;
  engine::Ref<engine::Image> _blockImage;
};

}  // namespace tulvi::game::common
