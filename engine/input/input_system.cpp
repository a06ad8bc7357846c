/*
 * Queues raw input events and turns them into per-frame state. The Push methods check an event and
 * append it to _pending; Tick clears what belonged to the last frame and then applies events from
 * the front until the queue is empty or Apply refuses one. The held arrays and live touches carry
 * over between frames, while the down and up arrays, wheel and text last for one. The getters read
 * this state and do not change it, so they must be called after Tick to see the new frame.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace tulvi::engine {
namespace {

// The Push methods use these checks before queuing, which is why Apply can index its arrays
// without a test.
bool ValidButton(int b) {
  return b >= 0 && b < InputSystem::MOUSE_BUTTON_COUNT;
}
bool ValidKey(EKeyCode k) {
  return k != EKeyCode::None && static_cast<int>(k) < KEY_CODE_COUNT;
}
bool Contains(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

// Can be called repeatedly: an engine that already has the system gets the same one back.
InputSystem& InputSystem::Install(Engine& engine) {
  if (InputSystem* existing = engine.GetSystem<InputSystem>()) return *existing;
  return engine.AddSystem(std::make_unique<InputSystem>(), {EFramePhase::Input});
}

InputSystem* InputSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::Tick(EFramePhase phase) {
  if (phase != EFramePhase::Input) return;
  _frame = Time::FrameCount();
  BeginFrame();
  while (!_pending.empty()) {
    // A refused event stays at the front and is tried again next frame, with those behind it still
    // in order. A press and release in one burst show as down in this frame and up in the next. An
    // event may be refused only for a reason that BeginFrame or a later frame clears, or the queue
    // would stand still.
    if (!Apply(_pending.front())) break;
    _pending.pop_front();
  }
}

void InputSystem::BeginFrame() {
  _mouseDown.fill(false);
  _mouseUp.fill(false);
  _keyDown.fill(false);
  _keyUp.fill(false);
  _wheel = {0, 0};
  _text.clear();
  _changedFingers.clear();
  // A finished touch stays in the list for the rest of the frame it ended in, so that game code
  // can see the end, and goes here.
  std::erase_if(_touches, [](const Touch& t) {
    return t.phase == ETouchPhase::Ended || t.phase == ETouchPhase::Canceled;
  });
  for (Touch& t : _touches) {
    t.phase = ETouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
}

bool InputSystem::Apply(const RawEvent& e) {
  switch (e.kind) {
    case EKind::MouseMove:
      _mousePosition = e.position;
      _mouseActive = true;
      return true;
    case EKind::MouseButton: {
      const size_t b = static_cast<size_t>(e.index);
      // Tested before anything is written, so that a waiting event does not move the mouse early.
      if (_mouseDown[b] || _mouseUp[b]) return false;  // one change per button and frame
      _mousePosition = e.position;
      _mouseActive = true;
      if (e.down == _mouseHeld[b]) return true;  // no change (a repeated release)
      _mouseHeld[b] = e.down;
      (e.down ? _mouseDown : _mouseUp)[b] = true;
      return true;
    }
    case EKind::MouseWheel:
      // For the wheel, position holds the scroll delta; several events in one frame add up.
      _wheel += e.position;
      _mouseActive = true;
      return true;
    case EKind::Touch:
      return ApplyTouch(e);
    case EKind::Key: {
      const size_t k = static_cast<size_t>(e.index);
      if (_keyDown[k] || _keyUp[k]) return false;
      if (e.down == _keyHeld[k]) return true;
      _keyHeld[k] = e.down;
      (e.down ? _keyDown : _keyUp)[k] = true;
      return true;
    }
    case EKind::Text:
      _text += e.text;
      return true;
  }
  return true;
}

// Looks up the finger and either changes its touch or returns false to wait. _changedFingers lists
// those whose phase has begun or ended this frame; plain moves are not entered, so they do not
// hold up a new touch.
bool InputSystem::ApplyTouch(const RawEvent& e) {
  const int id = e.index;
  Touch* t = FindTouchMutable(id);
  const bool ending = e.phase == ETouchPhase::Ended || e.phase == ETouchPhase::Canceled;
  if (e.phase == ETouchPhase::Began) {
    if (t) {
      // A finger that goes down again: end the old touch first (this frame), begin next frame.
      if (Contains(_changedFingers, id)) return false;
      t->phase = ETouchPhase::Canceled;
      _changedFingers.push_back(id);
      return false;
    }
    std::erase(_ignoredFingers, id);
    // The refused finger gets no touch, so its later moves and its end find none below and are
    // used up without effect.
    if (!_multiTouch && !_touches.empty()) {
      _ignoredFingers.push_back(id);
      return true;
    }
    _touches.push_back(Touch{id, e.position, {0, 0}, ETouchPhase::Began});
    _changedFingers.push_back(id);
    // The pointer is the fingers' until a real mouse is used again; a press of the mouse ends first.
    if (!MousePressing()) _mouseActive = false;
    return true;
  }
  if (!t) {
    if (ending) std::erase(_ignoredFingers, id);
    return true;  // a finger we never saw go down, or one refused while multi-touch is off
  }
  // The touch is already over but still listed. Next frame it is gone, and the event is then
  // dropped as one of an unknown finger.
  if (t->phase == ETouchPhase::Ended || t->phase == ETouchPhase::Canceled) return false;
  if (ending) {
    if (t->phase == ETouchPhase::Began) return false;  // let the press be seen alone first
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    t->phase = e.phase;
    _changedFingers.push_back(id);
    return true;
  }
  // Moved: a touch that began this frame stays Began and follows the finger.
  t->deltaPosition += e.position - t->position;
  t->position = e.position;
  if (t->phase == ETouchPhase::Stationary && t->deltaPosition != Vector2(0, 0)) t->phase = ETouchPhase::Moved;
  return true;
}

Touch* InputSystem::FindTouchMutable(int fingerId) {
  for (Touch& t : _touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

const Touch* InputSystem::FindTouch(int fingerId) const {
  for (const Touch& t : _touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// The frame of the release counts too, so that game code still reads the mouse when the button
// goes up.
bool InputSystem::MousePressing() const {
  for (int b = 0; b < MOUSE_BUTTON_COUNT; ++b)
    if (_mouseHeld[static_cast<size_t>(b)] || _mouseUp[static_cast<size_t>(b)]) return true;
  return false;
}

bool InputSystem::AcceptsMouse() {
  if (!_touchScreen) return true;
  if (!_warnedDroppedMouse) Log::Info("touch screen: mouse events are ignored, only fingers count");
  _warnedDroppedMouse = true;
  return false;
}

void InputSystem::SetTouchScreen(bool touchOnly) {
  _touchScreen = touchOnly;
  if (!touchOnly) return;
  // Apply does not look at _touchScreen, so mouse events queued earlier must be removed here.
  // Touches, keys and text stay queued.
  std::erase_if(_pending, [](const RawEvent& e) {
    return e.kind == EKind::MouseMove || e.kind == EKind::MouseButton || e.kind == EKind::MouseWheel;
  });
  // The releases will be dropped from now on, so a button held at this moment would otherwise stay
  // held.
  _mouseHeld.fill(false);
  _mouseDown.fill(false);
  _mouseUp.fill(false);
  _wheel = {0, 0};
  _mouseActive = false;
}

void InputSystem::PushMouseMove(Vector2 screen) {
  if (!AcceptsMouse()) return;
  _pending.push_back(RawEvent{EKind::MouseMove, screen});
}

void InputSystem::PushMouseButton(int button, bool down, Vector2 screen) {
  // The button is checked first, so that an invalid one does not use up the one-time log message.
  if (!ValidButton(button) || !AcceptsMouse()) return;
  RawEvent e{EKind::MouseButton, screen, button, down};
  _pending.push_back(std::move(e));
}

void InputSystem::PushMouseWheel(Vector2 delta) {
  if (!AcceptsMouse()) return;
  _pending.push_back(RawEvent{EKind::MouseWheel, delta});
}

void InputSystem::PushPointer(EPointerAction action, Vector2 screen, int fingerId) {
  if (_touchScreen) {
    PushFinger(action, screen, fingerId);
    return;
  }
  // The move is queued ahead of the button, so the position can still update in a frame in which
  // the button change has to wait. With a mouse, fingerId is not used.
  PushMouseMove(screen);
  if (action != EPointerAction::Move) PushMouseButton(0, action == EPointerAction::Down, screen);
}

void InputSystem::PushFinger(EPointerAction action, Vector2 screen, int fingerId) {
  const ETouchPhase phase = action == EPointerAction::Down ? ETouchPhase::Began
                            : action == EPointerAction::Up ? ETouchPhase::Ended
                                                           : ETouchPhase::Moved;
  PushTouch(fingerId, phase, screen);
}

void InputSystem::PushTouch(int fingerId, ETouchPhase phase, Vector2 screen) {
  // Stationary is what BeginFrame sets on a resting finger, not something that happens to it, so
  // it is not queued.
  if (phase == ETouchPhase::Stationary) return;
  RawEvent e{EKind::Touch, screen, fingerId};
  e.phase = phase;
  _pending.push_back(std::move(e));
}

void InputSystem::PushKey(EKeyCode key, bool down) {
  if (!ValidKey(key)) return;
  _pending.push_back(RawEvent{EKind::Key, {0, 0}, static_cast<int>(key), down});
}

void InputSystem::PushText(std::string_view utf8) {
  if (utf8.empty()) return;
  RawEvent e{EKind::Text};
  e.text = std::string(utf8);
  _pending.push_back(std::move(e));
}

// Held buttons, keys and touches vanish without an up or a Canceled. A release that arrives
// afterwards finds nothing held and counts as no change. The mouse position and the touch-screen
// and multi-touch settings are kept.
void InputSystem::Reset() {
  _pending.clear();
  _mouseHeld.fill(false);
  _keyHeld.fill(false);
  _touches.clear();
  _ignoredFingers.clear();
  BeginFrame();
}

Vector2Int InputSystem::ScreenSize() const {
  const Vector2Int s = Application::ScreenSize();
  // At least 1 in each direction, since ScreenToReference divides by a scale taken from this size.
  return {std::max(1, s.x), std::max(1, s.y)};
}

namespace {
// Where the 16:9 reference view sits in a screen: its scale and its bottom-left corner.
struct Letterbox {
  float scale;
  Vector2 origin;
};
// The smaller ratio makes the whole view fit, and the space left over is split evenly. A 1920 x
// 1200 screen gives scale 1.5 and origin (0, 60).
Letterbox LetterboxOf(Vector2Int screen) {
  const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
  const float scale = std::min(w / InputSystem::REFERENCE_WIDTH, h / InputSystem::REFERENCE_HEIGHT);
  return {scale,
          {(w - InputSystem::REFERENCE_WIDTH * scale) * 0.5f,
           (h - InputSystem::REFERENCE_HEIGHT * scale) * 0.5f}};
}
}  // namespace

Vector2 InputSystem::ReferenceToScreen(Vector2 reference) const {
  const Letterbox box = LetterboxOf(ScreenSize());
  // The flip of y happens in reference pixels, before scaling. On 1920 x 1200 the view's top-left
  // (0, 0) lands at (0, 60 + 720 * 1.5) = (0, 1140).
  return box.origin + Vector2(reference.x, REFERENCE_HEIGHT - reference.y) * box.scale;
}

Vector2 InputSystem::ScreenToReference(Vector2 screen) const {
  const Letterbox box = LetterboxOf(ScreenSize());
  const Vector2 r = (screen - box.origin) / box.scale;
  // Not clamped: a point in the bars around the view comes out beyond its edges, as (0, 0) on 1920
  // x 1200 gives y = 760.
  return {r.x, REFERENCE_HEIGHT - r.y};
}

// An invalid button or key reads as false in this getter and the ones below; the check comes first
// because the index would be out of range.
bool InputSystem::GetMouseButton(int button) const {
  return ValidButton(button) && _mouseHeld[static_cast<size_t>(button)];
}
bool InputSystem::GetMouseButtonDown(int button) const {
  return ValidButton(button) && _mouseDown[static_cast<size_t>(button)];
}
bool InputSystem::GetMouseButtonUp(int button) const {
  return ValidButton(button) && _mouseUp[static_cast<size_t>(button)];
}

bool InputSystem::GetKey(EKeyCode key) const {
  return ValidKey(key) && _keyHeld[static_cast<size_t>(key)];
}
bool InputSystem::GetKeyDown(EKeyCode key) const {
  return ValidKey(key) && _keyDown[static_cast<size_t>(key)];
}
bool InputSystem::GetKeyUp(EKeyCode key) const {
  return ValidKey(key) && _keyUp[static_cast<size_t>(key)];
}

void InputSystem::SetTextInputActive(bool active) {
  // The hook runs on a change alone, so a field may ask again each frame without restarting text
  // input. The flag is set before the call, so a hook that reads TextInputActive sees the new
  // value.
  if (active == _textInputActive) return;
  _textInputActive = active;
  if (_textInputHook) _textInputHook(active);
}

}  // namespace tulvi::engine
