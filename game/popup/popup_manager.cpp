/*
 * Builds the popup layer on demand and runs a stack of weak references to open popups, with the
 * foremost at the back. CreatePopup makes sure the layer exists, instantiates the kind's template
 * under the popup root, pushes it and starts its opening animation; DestroyPopup pops it and
 * settles what lies behind on the same track. Both prune dead references first, because a popup
 * can also be destroyed without passing through here. The dim background follows the stack: on
 * when a popup is created, off once the stack is empty. Toasts share the layer but touch neither
 * stack nor dim.
 */
#include "game/popup/popup_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "game/popup/define.h"
#include "game/popup/popup_base.h"
#include "game/popup/popup_extension.h"
#include "game/popup/toast.h"

namespace tulvi::game::popup {

using engine::GameObject;
using engine::Log;
using engine::Templates;
using engine::Transform;

// Kinds that fall to the default give an empty view, which CreatePopup takes as "cannot be
// created" and AwakeInstance skips in its check.
std::string_view PopupManager::TemplatePath(EType type) {
  switch (type) {
    case EType::SimpleOneButton:
      return "PopupResources/Prefabs/SimpleOneButton";
    case EType::Exception:
      return "PopupResources/Prefabs/Exception";
    case EType::Advertisement:
      return "PopupResources/Prefabs/Advertisement";
    case EType::Affiliate:
      return "PopupResources/Prefabs/Affiliate";
    case EType::Kidslock:
      return "PopupResources/Prefabs/Kidslock";
    case EType::Setting:
      return "PopupResources/Prefabs/Setting";
    case EType::Home:
      return "PopupResources/Prefabs/Home";
    case EType::PrivacyPolicy:
      return "PopupResources/Prefabs/PrivacyPolicy";
    default:
      return {};
  }
}

PopupManager::PopupManager() = default;
// Defined here, where PopupExtension is a complete type: the header only forward-declares it, and
// the unique_ptr member could not delete it there.
PopupManager::~PopupManager() = default;

void PopupManager::AwakeInstance() {
  // Templates are builders registered at start-up; a missing one is a wiring fault worth seeing early.
  for (int i = 0; i < static_cast<int>(EType::Length); ++i) {
    std::string_view path = TemplatePath(static_cast<EType>(i));
    if (!path.empty() && !Templates::IsRegistered(path)) Log::Error("PopupManager: no template \"{}\"", path);
  }
  for (const char* path : {POPUP_CANVAS_PATH, TOAST_PATH})
    if (!Templates::IsRegistered(path)) Log::Error("PopupManager: no template \"{}\"", path);
}

PopupExtension& PopupManager::Extension() {
  if (!_extension) _extension = std::make_unique<PopupExtension>();
  return *_extension;
}

// Counts living references instead of taking the vector's size, since dead ones stay in it until
// the next prune.
int PopupManager::ActiveCount() const {
  int count = 0;
  for (const auto& popup : _popupStack) count += popup.IsAlive() ? 1 : 0;
  return count;
}

PopupBase* PopupManager::Top() const {
  for (auto it = _popupStack.rbegin(); it != _popupStack.rend(); ++it)
    if (PopupBase* popup = it->Get()) return popup;
  return nullptr;
}

void PopupManager::CreatePanel() {
  if (!_popupCanvas.IsAlive()) {
    GameObject* layer = Templates::Instantiate(POPUP_CANVAS_PATH, GetTransform());
    if (!layer) return;
    Transform* t = layer->GetTransform();
    // The parts are found by position: child 0 is the dim background, 1 the popup root, 2 the
    // toast root. Reordering the template's children would swap their roles unnoticed.
    if (t->ChildCount() < 3) {
      Log::Error("PopupManager: \"{}\" needs a dim background, a popup root and a toast root",
                 POPUP_CANVAS_PATH);
      Destroy(layer);
      return;
    }
    _popupCanvas = layer;
    _dimBackground = t->GetChild(0)->GetGameObject();
    _popupRoot = t->GetChild(1);
    _toastRoot = t->GetChild(2);
  }
  auto* canvas = _popupCanvas->GetComponent<engine::Canvas>();
  // The camera reference dies with its scene, so the layer is bound again the next time a popup or
  // toast is created.
  if (canvas && !canvas->worldCamera.IsAlive()) SetCanvasCamera(_popupCanvas.Get());
}

void PopupManager::SetCanvasCamera(GameObject* layer) {
  auto* canvas = layer ? layer->GetComponent<engine::Canvas>() : nullptr;
  if (!canvas) return;
  canvas->renderMode = engine::ERenderMode::ScreenSpaceCamera;
  canvas->worldCamera = engine::Camera::main();
}

PopupBase* PopupManager::CreatePopup(EType type, std::function<void(PopupBase*)> endCallback,
                                     PopupOptions options) {
  CreatePanel();
  std::string_view path = TemplatePath(type);
  if (path.empty()) {
    Log::Warning("유효하지 않는 팝업 타입입니다. 팝업이 생성되지 않습니다.");
    return nullptr;
  }
  if (!_popupRoot.IsAlive()) return nullptr;
  GameObject* object = Templates::Instantiate(path, _popupRoot.Get());
  if (!object) return nullptr;
  auto* popup = object->GetComponent<PopupBase>();
  if (!popup) {
    Log::Error("PopupManager: the template \"{}\" has no popup", path);
    Destroy(object);
    return nullptr;
  }
  // Pruning must come before the track check below, which uses the back entry without testing it
  // for null.
  PruneStack();
  // Switched on only after the popup exists, so a failed creation does not darken the screen.
  if (GameObject* dim = _dimBackground.Get(); dim && !dim->ActiveSelf()) dim->SetActive(true);

  popup->trackNumber = options.track;
  popup->canRewind = options.canRewind;
  // Track -1 means no track. Only the entry directly behind is compared: opening track 2 over a
  // track 2 popup hides that one, while over a track 5 popup both stay shown.
  if (options.track != -1 && !_popupStack.empty()) {
    PopupBase* top = _popupStack.back().Get();
    if (top->trackNumber == options.track) top->GetGameObject()->SetActive(false);
  }
  // Pushed before endCallback runs, so a callback that calls DestroyPopup closes this popup and
  // not the one behind it.
  _popupStack.emplace_back(popup);
  Transform* t = object->GetTransform();
  t->SetParent(_popupRoot.Get(), false);
  t->SetLocalScale({1, 1, 1});

  if (endCallback) endCallback(popup);

  // The callback may have closed the popup already.
  if (popup->IsDestroyed()) return nullptr;
  // Shrunk only now, so endCallback still sees the popup at full scale. OutBack overshoots 1
  // slightly before settling.
  t->SetLocalScale({0, 0, 0});
  engine::DOScale(*t, 1.0f, OPEN_DURATION).SetEase(engine::EEase::OutBack);
  return popup;
}

void PopupManager::DestroyPopup() {
  PruneStack();
  if (_popupStack.empty()) {
    // Popups destroyed elsewhere can leave the dim background on with nothing to close, so it is
    // cleared here too.
    HideDimIfEmpty();
    Log::Warning("삭제할 팝업이 없습니다.");
    return;
  }
  PopupBase* popup = _popupStack.back().Get();
  _popupStack.pop_back();
  if (popup->trackNumber != -1) {
    // Example with one track, from back to front A (can rewind), B (cannot), C: closing C destroys
    // B, then shows A and stops. A popup of another track ends the walk at once, even if more of
    // this track lie further behind.
    while (!_popupStack.empty()) {
      PopupBase* behind = _popupStack.back().Get();
      if (behind->trackNumber != popup->trackNumber) break;
      if (behind->canRewind) {
        behind->GetGameObject()->SetActive(true);
        break;
      }
      _popupStack.pop_back();
      Destroy(behind->GetGameObject());
    }
  }
  // The popup is already off the stack, so a listener may open another one; the dim check below
  // then finds the stack filled and leaves the background on.
  popup->onDestroyed.Invoke();
  Destroy(popup->GetGameObject());
  HideDimIfEmpty();
}

std::vector<engine::Ref<PopupBase>> PopupManager::HidePopupsBehind(const PopupBase* front) {
  std::vector<engine::Ref<PopupBase>> hidden;
  for (const engine::Ref<PopupBase>& ref : _popupStack) {
    PopupBase* popup = ref.Get();
    if (popup == front) break;
    // Popups already hidden, for instance by their track, are left out of the result, so the
    // caller does not show them again by mistake.
    if (!popup || !popup->GetGameObject()->ActiveSelf()) continue;
    popup->GetGameObject()->SetActive(false);
    hidden.push_back(ref);
  }
  return hidden;
}

Toast* PopupManager::CreateToast() {
  CreatePanel();
  if (!_toastRoot.IsAlive()) return nullptr;
  GameObject* object = Templates::Instantiate(TOAST_PATH, _toastRoot.Get());
  if (!object) return nullptr;
  auto* toast = object->GetComponent<Toast>();
  if (!toast) {
    Log::Error("PopupManager: the template \"{}\" has no toast", TOAST_PATH);
    Destroy(object);
    return nullptr;
  }
  Transform* t = object->GetTransform();
  t->SetAsLastSibling();
  t->SetLocalScale({1, 1, 1});
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t))
    rect->SetAnchoredPosition({0, Define::TOAST_BOTTOM_PADDING});
  return toast;
}

void PopupManager::PruneStack() {
  std::erase_if(_popupStack, [](const engine::Ref<PopupBase>& popup) { return !popup.IsAlive(); });
}

// Hidden popups and dead references count as entries too, so prune before relying on this.
void PopupManager::HideDimIfEmpty() {
  if (!_popupStack.empty()) return;
  if (GameObject* dim = _dimBackground.Get(); dim && dim->ActiveSelf()) dim->SetActive(false);
}

}  // namespace tulvi::game::popup
