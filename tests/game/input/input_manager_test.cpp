/*
 * Drives the input manager with injected mouse, finger and SDL events and checks which target is
 * pressed, dragged and released. The fixture's helpers turn world points into screen pixels,
 * journals record the events a target raises, and the starts list records the notification for a
 * new press: a target, the UI or nothing. One pointer holds one object at a time, and the tests
 * follow that hold through its possible ends: release, cancel, pause, the back key, removal and
 * destruction. Other tests cover the list of targets, the switch between mouse and fingers, and
 * the limits of a drag.
 */
#include "game/input/input_manager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#include "engine/ui/button.h"
#include "tests/game/input/input_fixture.h"

namespace tulvi::game::input::testing {
namespace {

using engine::ETouchPhase;
using engine::LogCapture;
using engine::Object;

class InputManagerTest : public InputFixture {
 protected:
  // Two draggable boxes with their journals: one to hold, one for a second pointer to land on.
  void MakeHeldAndOther() {
    held = MakeBox("Held", {-2, 0, 0});
    other = MakeBox("Other", {2, 0, 0});
    a.Attach(held);
    b.Attach(other);
  }
  UserInput* held = nullptr;
  UserInput* other = nullptr;
  // Attach puts the journal's address into the target's listeners, so a journal must stay where it
  // is for as long as its target can raise events.
  Journal a, b;
};

TEST_F(InputManagerTest, TheTargetDrawnOnTopTakesThePressWhateverTheRegistrationOrder) {
  struct Case {
    int firstOrder, secondOrder;
    bool firstWins;
  };
  // The first box is registered first in every case, so a win for the second can only come from
  // its drawing order; the last case covers an order below zero.
  for (const Case& c : {Case{5, 1, true}, Case{1, 5, false}, Case{-3, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << c.firstOrder << " vs " << c.secondOrder);
    UserInput* first = MakeBox("First", {0, 0, 0}, c.firstOrder);
    UserInput* second = MakeBox("Second", {0.3f, 0, 0}, c.secondOrder);
    // These hide the fixture's journals of the same names and start empty for each case.
    Journal a, b;
    a.Attach(first);
    b.Attach(second);
    starts.clear();

    // The boxes span x from -0.5 to 0.5 and from -0.2 to 0.8, so 0.1 lies inside both and only the
    // order decides.
    MousePress({0.1f, 0.1f});
    MouseRelease({0.1f, 0.1f});
    UserInput* winner = c.firstWins ? first : second;
    EXPECT_EQ((c.firstWins ? a : b).events, (std::vector<std::string>{"press", "release:in"}));
    EXPECT_TRUE((c.firstWins ? b : a).events.empty());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].kind, ETouchType::UserInput);
    EXPECT_NEAR(starts[0].position.x, 0.1f, 1e-4f);
    EXPECT_NEAR(starts[0].position.y, 0.1f, 1e-4f);
    EXPECT_EQ(starts[0].position.z, 0.0f);
    EXPECT_EQ(manager->Targets().front(), winner);
    // The journals end with this pass and the listeners still point to them, so the targets go
    // first. Left in place, they would also lie under the next case's press.
    Object::Destroy(first->GetGameObject());
    Object::Destroy(second->GetGameObject());
    h.RunFrames(1);
  }
}

TEST_F(InputManagerTest, APressOnUiOverAGameObjectIsReportedAsUiAndPressesNothing) {
  UserInput* target = MakeBox("Piece", {1, 1, 0});
  Journal j;
  j.Attach(target);
  // The panel spans 0 to 2 on both axes and covers the whole box, so a press at (1, 1) would reach
  // the box if the UI were not asked first.
  MakeUiPanel({1, 1}, {2, 2});
  h.RunFrames(1);

  MousePress({1, 1});
  MouseRelease({1, 1});
  Finger(3, ETouchPhase::Began, {1, 1});
  Finger(3, ETouchPhase::Ended, {1, 1});

  EXPECT_TRUE(j.events.empty());
  ASSERT_EQ(starts.size(), 2u);
  for (const TouchStart& s : starts) {
    EXPECT_EQ(s.kind, ETouchType::UI);
    EXPECT_NEAR(s.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(s.position.y, 1.0f, 1e-4f);
  }
  EXPECT_EQ(manager->InputTarget(), nullptr);
}

TEST_F(InputManagerTest, APressOnEmptySpaceIsReportedAsNoneWithItsWorldPosition) {
  MakeBox("Piece", {-3, 0, 0});
  MousePress({2.5f, -1.5f});
  MouseRelease({2.5f, -1.5f});
  Finger(0, ETouchPhase::Began, {-1, 2});
  Finger(0, ETouchPhase::Ended, {-1, 2});
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].kind, ETouchType::None);
  EXPECT_NEAR(starts[0].position.x, 2.5f, 1e-4f);
  EXPECT_NEAR(starts[0].position.y, -1.5f, 1e-4f);
  EXPECT_EQ(starts[1].kind, ETouchType::None);
  EXPECT_NEAR(starts[1].position.x, -1.0f, 1e-4f);
  EXPECT_NEAR(starts[1].position.y, 2.0f, 1e-4f);
}

TEST_F(InputManagerTest, ReleaseTellsWhetherThePointerIsStillOnTheObjectThenClearsIt) {
  // Dragging is off because a draggable box would follow the pointer, which would then still be
  // over it at the release.
  UserInput* target = MakeBox("Piece", {0, 0, 0}, 0, /*drag*/ false);
  bool enterAfter = true;
  std::vector<std::string> seen;
  target->onRelease.AddListener([&](UserInput* u) {
    // IsEnter has its answer only while the release listeners run: it is cleared afterwards, as
    // the checks below show. IsClicked is already false by this time.
    seen.push_back(u->IsEnter() ? "in" : "out");
    EXPECT_FALSE(u->IsClicked());
  });

  MousePress({0, 0});
  EXPECT_TRUE(target->IsClicked());
  MouseMove({2, 2});  // a click-only object stays where it is
  MouseRelease({2, 2});
  enterAfter = target->IsEnter();
  EXPECT_FALSE(enterAfter);
  MousePress({0.2f, 0.2f});
  MouseRelease({0.4f, -0.4f});
  EXPECT_FALSE(target->IsEnter());

  Finger(1, ETouchPhase::Began, {0, 0});
  Finger(1, ETouchPhase::Ended, {0.1f, 0});
  Finger(2, ETouchPhase::Began, {0, 0});
  Finger(2, ETouchPhase::Moved, {3, 0});
  // A cancelled finger ends the press like a lifted one, and the listener still hears whether it
  // was over the object.
  Finger(2, ETouchPhase::Canceled, {3, 0});

  EXPECT_EQ(seen, (std::vector<std::string>{"out", "in", "in", "out"}));
  EXPECT_FALSE(target->IsEnter());
  EXPECT_EQ(target->GetTransform()->Position(), Vector3(0, 0, 0));
}

TEST_F(InputManagerTest, ReleaseListenersLearnWhereThePressEnded) {
  UserInput* target = MakeBox("Piece", {0, 0, 0});
  std::vector<Vector3> released;
  target->onRelease.AddListener([&](UserInput*) { released.push_back(manager->ReleasePosition()); });
  // A finger lifted where no move took it (its last move and its lift in one frame), and a mouse.
  Finger(1, ETouchPhase::Began, {0, 0});
  // The lift reports a new place without a move before it. It must not drag the box along: the
  // mouse press at (0.1, 0) below has to find the box still at the origin.
  Finger(1, ETouchPhase::Ended, {2.5f, 1});
  MousePress({0.1f, 0});
  MouseRelease({-1, 0.5f});
  ASSERT_EQ(released.size(), 2u);
  EXPECT_NEAR(released[0].x, 2.5f, 1e-4f);
  EXPECT_NEAR(released[0].y, 1, 1e-4f);
  EXPECT_NEAR(released[1].x, -1, 1e-4f);
  EXPECT_NEAR(released[1].y, 0.5f, 1e-4f);
}

TEST_F(InputManagerTest, PauseReleasesTheHeldObjectInTheFirstPausedFrameAndThenIgnoresEverything) {
  UserInput* target = MakeBox("Piece", {0, 0, 0});
  Journal j;
  j.Attach(target);
  MousePress({0, 0});
  MouseMove({0.5f, 0});
  manager->SetPause(true);
  // The hold ends when the manager next runs a frame. The box was dragged to 0.5 with the pointer
  // on its centre, so the release counts as inside.
  h.RunFrames(1);
  EXPECT_EQ(j.events, (std::vector<std::string>{"press", "drag", "release:in"}));

  MouseMove({1, 0});
  MouseRelease({1, 0});
  MousePress({0.5f, 0});
  MouseMove({1.5f, 0});
  MouseRelease({1.5f, 0});
  EXPECT_EQ(j.events.size(), 3u);
  // Presses made during the pause raise no start notification either, so only the one from before
  // it is counted.
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_NEAR(target->GetTransform()->Position().x, 0.5f, 1e-4f);

  manager->SetPause(false);
  MousePress({0.5f, 0});
  EXPECT_EQ(j.events.back(), "press");
}

TEST_F(InputManagerTest, ASecondFingerIsIgnoredWhileTheFirstHoldsAnObject) {
  MakeHeldAndOther();
  // Finger 10 owns the hold until it lifts. The others are ignored whether they land on an object
  // or on nothing, and their moves and lifts must not disturb the drag.
  Finger(10, ETouchPhase::Began, {-2, 0});
  Finger(11, ETouchPhase::Began, {2, 0});  // on another object
  Finger(12, ETouchPhase::Began, {0, 2});  // on nothing
  Finger(11, ETouchPhase::Moved, {2.5f, 1});
  Finger(11, ETouchPhase::Ended, {2.5f, 1});
  EXPECT_EQ(manager->TargetFingerID(), 10);
  Finger(10, ETouchPhase::Moved, {-1.5f, 0.5f});
  Finger(10, ETouchPhase::Ended, {-1.5f, 0.5f});

  EXPECT_EQ(a.events, (std::vector<std::string>{"press", "drag", "release:in"}));
  EXPECT_TRUE(b.events.empty());
  EXPECT_EQ(other->GetTransform()->Position(), Vector3(2, 0, 0));
  EXPECT_NEAR(held->GetTransform()->Position().x, -1.5f, 1e-4f);
  EXPECT_NEAR(held->GetTransform()->Position().y, 0.5f, 1e-4f);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].kind, ETouchType::UserInput);
  // -1 means that no finger holds an object.
  EXPECT_EQ(manager->TargetFingerID(), -1);
}

TEST_F(InputManagerTest, AFingerLandingWhileTheMouseHoldsAnObjectWaitsForTheMousesRelease) {
  MakeHeldAndOther();
  MousePress({-2, 0});
  Finger(0, ETouchPhase::Began, {2, 0});
  MouseMove({-1.5f, 0});
  MouseRelease({-1.5f, 0});
  // This finger was still down when the mouse let go, yet it presses nothing: a press begins only
  // with a finger's landing, as finger 1 shows next.
  Finger(0, ETouchPhase::Ended, {2, 0});
  EXPECT_EQ(a.events, (std::vector<std::string>{"press", "drag", "release:in"}));
  EXPECT_TRUE(b.events.empty());
  Finger(1, ETouchPhase::Began, {2, 0});
  Finger(1, ETouchPhase::Ended, {2, 0});
  EXPECT_EQ(b.events, (std::vector<std::string>{"press", "release:in"}));
  EXPECT_EQ(starts.size(), 2u);
}

TEST_F(InputManagerTest, WhileNothingIsHeldEveryNewFingerOfAFrameRaisesItsOwnNotification) {
  MakeBox("Piece", {2, 0, 0});
  engine::InputSystem& in = h.GetInput();
  // The touches are queued straight into the input system, so that one RunFrames delivers all four
  // in the same frame. They are handled in the order they were pushed.
  in.PushTouch(1, ETouchPhase::Began, in.ReferenceToScreen(At({-2, 0})));
  in.PushTouch(2, ETouchPhase::Began, in.ReferenceToScreen(At({0, 2})));
  in.PushTouch(3, ETouchPhase::Began, in.ReferenceToScreen(At({2, 0})));
  in.PushTouch(4, ETouchPhase::Began, in.ReferenceToScreen(At({-1, -1})));
  h.RunFrames(1);
  // The third finger takes the object; the fourth lands while it is held.
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].kind, ETouchType::None);
  EXPECT_EQ(starts[1].kind, ETouchType::None);
  EXPECT_EQ(starts[2].kind, ETouchType::UserInput);
  EXPECT_EQ(manager->TargetFingerID(), 3);
}

TEST_F(InputManagerTest, APointerThatDoesNotMoveProducesNoDrag) {
  UserInput* target = MakeBox("Piece", {0, 0, 0});
  int drags = 0;
  target->onDrag.AddListener([&](UserInput*) { ++drags; });
  MousePress({0, 0});
  h.RunFrames(5);
  // A move event to the same point counts as no movement; the same is checked below for a finger's
  // Moved phase.
  MouseMove({0, 0});
  EXPECT_EQ(drags, 0);
  MouseMove({0.25f, 0});
  EXPECT_EQ(drags, 1);
  h.RunFrames(3);
  MouseRelease({0.25f, 0});
  EXPECT_EQ(drags, 1);

  // The mouse drag left the box centred on 0.25, so the finger lands on its centre.
  Finger(5, ETouchPhase::Began, {0.25f, 0});
  h.RunFrames(4);  // stationary
  Finger(5, ETouchPhase::Moved, {0.25f, 0});
  EXPECT_EQ(drags, 1);
  Finger(5, ETouchPhase::Moved, {0.5f, 0});
  EXPECT_EQ(drags, 2);
  Finger(5, ETouchPhase::Ended, {0.5f, 0});
}

TEST_F(InputManagerTest, DraggingKeepsThePressOffsetAndTheObjectsDepth) {
  UserInput* target = MakeBox("Piece", {1, 1, 2});
  MousePress({1.25f, 0.75f});
  // The press is 0.25 right of and 0.25 below the centre (1, 1). Keeping that offset, a pointer at
  // (2.25, 0.25) puts the centre at (2, 0.5), and z stays 2.
  MouseMove({2.25f, 0.25f});
  const Vector3 p = target->GetTransform()->Position();
  EXPECT_NEAR(p.x, 2.0f, 1e-4f);
  EXPECT_NEAR(p.y, 0.5f, 1e-4f);
  EXPECT_NEAR(p.z, 2.0f, 1e-4f);
  MouseRelease({2.25f, 0.25f});
}

TEST_F(InputManagerTest, TheBackKeyAndGoingToTheBackgroundEndThePress) {
  UserInput* target = MakeBox("Piece", {0, 0, 0});
  Journal j;
  j.Attach(target);
  MousePress({0, 0});
  h.BackKey();
  EXPECT_EQ(j.events, (std::vector<std::string>{"press", "release:in"}));
  EXPECT_FALSE(target->IsClicked());
  MouseRelease({0, 0});  // the press already ended
  EXPECT_EQ(j.events.size(), 2u);

  MousePress({0, 0});
  // Going to the background ends the hold within this call, as no frame is run before the checks.
  h.GetEngine().SetApplicationPaused(true);
  EXPECT_EQ(j.events.back(), "release:in");
  EXPECT_EQ(manager->InputTarget(), nullptr);
  h.GetEngine().SetApplicationPaused(false);
}

TEST_F(InputManagerTest, ObjectsThatCannotBePressedAreSkippedForTheOneBelow) {
  UserInput* below = MakeBox("Below", {0, 0, 0}, 0);
  UserInput* off = MakeBox("Off", {0, 0, 0}, 3);
  UserInput* neither = MakeBox("Neither", {0, 0, 0}, 2);
  UserInput* noCollider = MakeBox("NoCollider", {0, 0, 0}, 4);
  // Three different reasons to pass over a target: not interactable, neither click nor drag in
  // use, and a disabled collider. Their orders 3, 2 and 4 are above the lowest box's 0, so the
  // press must get past all of them.
  off->SetInteractable(false);
  neither->useClick = false;
  neither->useDrag = false;
  noCollider->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  Journal j;
  j.Attach(below);
  MousePress({0, 0});
  MouseRelease({0, 0});
  EXPECT_EQ(j.events, (std::vector<std::string>{"press", "release:in"}));
}

TEST_F(InputManagerTest, RemovingOrDestroyingTheHeldObjectDropsThePressWithoutARelease) {
  UserInput* target = MakeBox("Piece", {0, 0, 0});
  Journal j;
  j.Attach(target);
  MousePress({0, 0});
  // Disabling the component takes the target off the manager's list and drops the hold at once. No
  // release is raised, so listeners can't count on one for each press.
  target->SetEnabled(false);
  EXPECT_EQ(manager->InputTarget(), nullptr);
  MouseRelease({0, 0});
  EXPECT_EQ(j.events, (std::vector<std::string>{"press"}));

  // Enabling registers the target again, so it can be pressed a second time before the whole
  // object is destroyed.
  target->SetEnabled(true);
  MousePress({0, 0});
  Object::Destroy(target->GetGameObject());
  MouseMove({1, 0});
  MouseRelease({1, 0});
  EXPECT_EQ(j.events, (std::vector<std::string>{"press", "press"}));
  MousePress({0, 0});
  EXPECT_TRUE(manager->Targets().empty());
  EXPECT_EQ(starts.back().kind, ETouchType::None);
}

TEST_F(InputManagerTest, RegistrationIsOnceAndFollowsTheEnabledStateAndInteractable) {
  UserInput* a = MakeBox("A", {0, 0, 0}, 1);
  UserInput* b = MakeBox("B", {0, 0, 0}, 7);
  // MakeBox has already registered it through its component; adding it again must not list it
  // twice. The list runs from the highest drawing order to the lowest, so 7 comes before 1.
  manager->Add(a);
  EXPECT_EQ(manager->Targets(), (std::vector<UserInput*>{b, a}));
  a->GetGameObject()->SetActive(false);
  EXPECT_EQ(manager->Targets(), (std::vector<UserInput*>{b}));
  a->GetGameObject()->SetActive(true);
  b->SetInteractable(false);
  EXPECT_EQ(manager->Targets(), (std::vector<UserInput*>{a}));
  EXPECT_FALSE(b->Interactable());
  b->SetInteractable(true);
  EXPECT_EQ(manager->Targets(), (std::vector<UserInput*>{b, a}));

  // The comparison returns a signed difference, not a bool. It puts the lower GetZOrder first,
  // which reverses the list's usual order.
  manager->Sort([](const UserInput& x, const UserInput& y) { return x.GetZOrder() - y.GetZOrder(); });
  EXPECT_EQ(manager->Targets(), (std::vector<UserInput*>{a, b}));
}

TEST_F(InputManagerTest, AskingForTheFingerPositionWithoutTheHoldingFingerWarnsAndGivesZero) {
  // On a touch-only screen the position comes from the holding finger, and here there is none. The
  // capture must exist before the call to catch its warning, whose text includes the Korean for
  // "zero vector".
  TouchScreen();
  LogCapture log;
  EXPECT_EQ(manager->GetInputWorldPosition(), Vector3(0, 0, 0));
  EXPECT_TRUE(log.ContainsFragment("영벡터"));
}

TEST_F(InputManagerTest, TheStateFollowsTheDeviceThatWasUsedLast) {
  using State = InputManager::State;
  // A desktop: the mouse until a finger lands; the fingers until the mouse is used again.
  EXPECT_EQ(manager->GetState(), State::Mouse);
  Finger(0, ETouchPhase::Began, {1, 1});
  EXPECT_EQ(manager->GetState(), State::Touch);
  MouseMove({0, 0});  // the mouse while a finger is down: the finger keeps the pointer
  EXPECT_EQ(manager->GetState(), State::Touch);
  Finger(0, ETouchPhase::Ended, {1, 1});
  h.RunFrames(1);
  // The mouse moved while the finger was down, so it takes over once the finger is gone. After
  // finger 1 the mouse has not been used since, and the state is None.
  EXPECT_EQ(manager->GetState(), State::Mouse);
  Finger(1, ETouchPhase::Began, {1, 1});
  Finger(1, ETouchPhase::Ended, {1, 1});
  h.RunFrames(1);
  EXPECT_EQ(manager->GetState(), State::None);
  MouseMove({0, 0});
  EXPECT_EQ(manager->GetState(), State::Mouse);

  // A touch-only screen never has a mouse.
  TouchScreen();
  EXPECT_EQ(manager->GetState(), State::None);
  MouseMove({0, 0});
  EXPECT_EQ(manager->GetState(), State::None);
  Finger(2, ETouchPhase::Began, {1, 1});
  EXPECT_EQ(manager->GetState(), State::Touch);
  Finger(2, ETouchPhase::Ended, {1, 1});
}

// What SDL delivers for one press on the screen at a world point: a finger of a touch screen with the mouse
// events SDL makes from it, or a real mouse.
void SdlPress(bool finger, bool down, Vector2 world) {
  // The world point (-2, 0) becomes pixel (440, 360). SDL gives finger positions as fractions of
  // the window, here 0.34375 and 0.5, but mouse positions in whole pixels.
  const Vector2 p{640.0f + world.x * 100.0f, 360.0f - world.y * 100.0f};  // window pixels, 1280 x 720
  SDL_Event e{};
  if (finger) {
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 77;
    e.tfinger.x = p.x / 1280.0f;
    e.tfinger.y = p.y / 720.0f;
    engine::HandleSdlEvent(e);
  }
  // SDL_Event is a union, so it is zeroed again before the mouse fields are filled; the finger's
  // data would otherwise show through.
  e = {};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(p.x);
  e.button.y = static_cast<int>(p.y);
  // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch. The engine can tell by it
  // that this is the same tap and not a second press.
  e.button.which = finger ? SDL_TOUCH_MOUSEID : 0;
  engine::HandleSdlEvent(e);
}

TEST_F(InputManagerTest, AFingerAndAMouseClickThroughSdlGiveTheSameResultOnObjectsAndOnTheUi) {
  UserInput* target = MakeBox("Piece", {-2, 0, 0}, 0, /*drag*/ false);
  Journal j;
  j.Attach(target);
  engine::Image* panel = MakeUiPanel({2, 0}, {2, 2});
  int clicks = 0;
  panel->GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  h.RunFrames(1);
  for (const bool finger : {true, false}) {
    SCOPED_TRACE(finger ? "finger" : "mouse");
    // Both passes share the target, the button and their listeners, so the records are emptied to
    // count each device on its own.
    j.events.clear();
    starts.clear();
    clicks = 0;
    for (const Vector2 at : {Vector2{-2, 0}, Vector2{2, 0}}) {
      SdlPress(finger, true, at);
      h.RunFrames(1);
      SdlPress(finger, false, at);
      h.RunFrames(2);
    }
    EXPECT_EQ(j.events, (std::vector<std::string>{"press", "release:in"}));
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].kind, ETouchType::UserInput);
    // At 100 pixels to a unit, 0.01 allows an error of one pixel.
    EXPECT_NEAR(starts[0].position.x, -2.0f, 0.01f);
    EXPECT_EQ(starts[1].kind, ETouchType::UI);
    // None after the finger pass shows that the mouse events made from the touch did not count as
    // use of the mouse.
    EXPECT_EQ(manager->GetState(), finger ? InputManager::State::None : InputManager::State::Mouse);
  }
}

TEST_F(InputManagerTest, AMovableBoundaryConfinesDragsInsteadOfTheScreen) {
  GameObject* area = GameObject::Create("Area");
  area->GetTransform()->SetPosition({1, 0, 0});
  // If the scale counted, the area would reach far beyond x = 6 and the first drag below would not
  // be stopped.
  area->GetTransform()->SetLocalScale({5, 5, 1});  // not applied
  auto* box = area->AddComponent<engine::BoxCollider2D>();
  box->size = {4, 2};
  box->offset = {0.5f, 0};
  manager->SetMovableBoundary(box);
  UserInput* target = MakeBox("Piece", {1, 0, 0});
  // Pressed at its centre, the box would follow the pointer exactly, so any difference from the
  // pointer below comes from the boundary.
  MousePress({1, 0});
  MouseMove({6, 3});
  // x within 1.5 +- 2 less the half-unit paddings, y within 0 +- 1 likewise.
  EXPECT_NEAR(target->GetTransform()->Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(target->GetTransform()->Position().y, 0.5f, 1e-4f);
  MouseMove({-6, -3});
  EXPECT_NEAR(target->GetTransform()->Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(target->GetTransform()->Position().y, -0.5f, 1e-4f);
  MouseRelease({-6, -3});
}

}  // namespace
}  // namespace tulvi::game::input::testing
