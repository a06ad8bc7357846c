/*
 * Drives an engine without a display, one fixed step at a time, so that tests can load scenes,
 * inject input and inspect the result. Construction seeds the random numbers, picks a data folder
 * and configures the application; destruction stops the engine before deleting a folder made here.
 * Time advances only through Step, reached from RunFrames or RunUntil. The input helpers convert
 * reference points to screen pixels, queue an event and run a frame, while Find and DumpTree read
 * the loaded scenes without stepping.
 */
#include "engine/testing/test_harness.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {
namespace {

// The engine takes ownership of the clock while `out` keeps a plain pointer to it. This runs while
// _engine is being constructed; _clock is declared earlier and has no initialiser, so nothing
// overwrites the pointer afterwards.
std::unique_ptr<VirtualClock> MakeClock(int fps, VirtualClock** out) {
  auto clock = std::make_unique<VirtualClock>(fps);
  *out = clock.get();
  return clock;
}

void Dump(const GameObject* go, int depth, std::string& out) {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += go->Name();
  if (!go->ActiveSelf()) out += " (inactive)";
  out += " {";
  for (int i = 0; i < go->ComponentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (i > 0) out += ", ";
    out += Lifecycle::TypeName(c);
    if (!c->Enabled()) out += " (disabled)";
  }
  out += "}\n";
  Transform* t = go->GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) Dump(t->GetChild(i)->GetGameObject(), depth + 1, out);
}

}  // namespace

TestHarness::TestHarness(Options options)
    : _options(options), _engine(MakeClock(options.framesPerSecond, &_clock)) {
  Random::InitState(options.randomSeed);
  _dataDirectory = options.dataDirectory;
  if (_dataDirectory.empty()) {
    // The process id separates test programs running at once, and the counter separates harnesses
    // within one process.
    static std::atomic<int> counter{0};
    _dataDirectory = (std::filesystem::temp_directory_path() /
                      ("tulvi-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
                         .string();
    // A folder left by an earlier process with the same id would leak old data into this test. The
    // error code keeps a failed removal from throwing.
    std::error_code ec;
    std::filesystem::remove_all(_dataDirectory, ec);
    // Only a generated folder is deleted at the end; one passed in by the caller stays.
    _ownsDataDirectory = true;
  }
  Settings facts;
  facts.SetString("data_dir", _dataDirectory);
  facts.SetString("language", options.language);
  facts.SetBool("headless", true);
  Application::Configure(facts);
  InputSystem::Install(_engine).SetTouchScreen(options.touchScreen);
}

TestHarness::~TestHarness() {
  _engine.Shutdown();
  if (_ownsDataDirectory) {
    std::error_code ec;
    std::filesystem::remove_all(_dataDirectory, ec);
  }
}

SceneManager& TestHarness::Scenes() {
  return _engine.Scenes();
}

void TestHarness::RunFrames(int n) {
  for (int i = 0; i < n; ++i) _engine.Step();
}

void TestHarness::RunSeconds(double seconds) {
  // Subtracting 1e-9 absorbs floating-point error: 0.07 s at 100 fps multiplies to slightly more
  // than 7 and would otherwise round up to 8 frames. A real fraction still rounds up, so 0.02 s at
  // 60 fps (1.2) runs 2.
  RunFrames(static_cast<int>(std::ceil(seconds * _options.framesPerSecond - 1e-9)));
}

bool TestHarness::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    _engine.Step();
  }
  // Catches a condition that the last frame made true; with maxFrames 0 it is the only check.
  return condition();
}

GameObject* TestHarness::Find(std::string_view path) const {
  Engine& engine = const_cast<Engine&>(_engine);
  if (path.starts_with('/')) path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Scene* scene : engine.Scenes().LoadedScenes())
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (root->Name() != first) continue;
      if (slash == std::string_view::npos) return root;
      // When the rest of the path fails here, the search goes on, so a later root of the same name
      // can still match.
      if (Transform* t = root->GetTransform()->Find(path.substr(slash + 1))) return t->GetGameObject();
    }
  return nullptr;
}

std::string TestHarness::DumpTree() const {
  Engine& engine = const_cast<Engine&>(_engine);
  std::string out;
  for (Scene* scene : engine.Scenes().LoadedScenes()) {
    out += "[" + scene->Name() + "]\n";
    for (GameObject* root : scene->GetRootGameObjects()) Dump(root, 0, out);
  }
  return out;
}

InputSystem& TestHarness::GetInput() {
  return InputSystem::Install(_engine);
}

void TestHarness::Press(float x, float y) {
  InputSystem& in = GetInput();
  // With fingers 0 and 1 already down, this settles on 2. Move and Release reuse the number until
  // the next Press.
  _pointerFinger = 0;
  while (in.FindTouch(_pointerFinger)) ++_pointerFinger;
  in.PushPointer(InputSystem::EPointerAction::Down, in.ReferenceToScreen({x, y}), _pointerFinger);
  RunFrames(1);
}

void TestHarness::Move(float x, float y) {
  InputSystem& in = GetInput();
  in.PushPointer(InputSystem::EPointerAction::Move, in.ReferenceToScreen({x, y}), _pointerFinger);
  RunFrames(1);
}

void TestHarness::Release(float x, float y) {
  InputSystem& in = GetInput();
  in.PushPointer(InputSystem::EPointerAction::Up, in.ReferenceToScreen({x, y}), _pointerFinger);
  RunFrames(1);
}

void TestHarness::Tap(float x, float y) {
  Press(x, y);
  Release(x, y);
}

Vector2 TestHarness::PointOf(const RectTransform* rect) {
  if (!rect) return {0, 0};
  const Vector3 world = rect->TransformPoint(Vector3(rect->GetRect().center(), 0.0f));
  const Canvas* canvas = rect->GetGameObject()->GetComponentInParent<Canvas>();
  // Without a canvas above it, the rectangle's world x and y are taken as screen pixels.
  const Vector2 screen = canvas ? canvas->WorldToScreen(world) : Vector2(world);
  return GetInput().ScreenToReference(screen);
}

void TestHarness::Drag(Vector2 from, Vector2 to, double duration) {
  Press(from.x, from.y);
  // At least one move runs, even for a zero duration. Half a second at 60 fps gives 30 moves, the
  // last exactly at `to`, and 32 frames with the press and release.
  const int steps = std::max(1, static_cast<int>(std::ceil(duration * _options.framesPerSecond - 1e-9)));
  for (int i = 1; i <= steps; ++i) {
    const Vector2 p = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps));
    Move(p.x, p.y);
  }
  Release(to.x, to.y);
}

void TestHarness::Touch(int fingerId, ETouchPhase phase, float x, float y) {
  InputSystem& in = GetInput();
  in.PushTouch(fingerId, phase, in.ReferenceToScreen({x, y}));
  RunFrames(1);
}

void TestHarness::Key(EKeyCode key) {
  InputSystem& in = GetInput();
  in.PushKey(key, true);
  RunFrames(1);
  in.PushKey(key, false);
  RunFrames(1);
}

void TestHarness::TypeText(std::string_view utf8) {
  GetInput().PushText(utf8);
  RunFrames(1);
}

}  // namespace tulvi::engine
