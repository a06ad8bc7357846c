/*
 * Sends mouse and finger input through the fixture's harness and checks which objects the event
 * system hits, enters, presses and clicks. Rectangles are laid over or beside each other with
 * known sizes, so an offset from a centre decides what lies under the pointer. Clicks are counted
 * by button listeners, while finer event order is recorded by a logging component attached to the
 * same objects. Some tests skip input altogether and ask the event system directly for raycast
 * results or for its current instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_interfaces.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tulvi::engine {
namespace {

using testing::UiFixture;

// Records the pointer events an object receives, as "Name:event".
class EventLog : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  // The vector belongs to the test and can be shared by several components, which keeps the order
  // of events across objects.
  explicit EventLog(std::vector<std::string>* out) : _out(out) {}
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }

 private:
  // The object's name is read when the event arrives and tells apart the sources in a shared log.
  void Add(const char* what) { _out->push_back(Name() + ":" + what); }
  std::vector<std::string>* _out;
};

// The plain case the later tests vary: press and release on the same spot give exactly one click.
TEST(EventSystemTest, PressThenReleaseOnAButtonClicks) {
  UiFixture f;
  Button* b = f.MakeButton("Play", f.canvas->GetTransform(), {0, 0}, {200, 100});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  f.Tap(f.PointOf(b));
  EXPECT_EQ(clicks, 1);
}

TEST(EventSystemTest, PressLeaveReleaseGivesNoClick) {
  UiFixture f;
  Button* b = f.MakeButton("Play", f.canvas->GetTransform(), {0, 0}, {200, 100});
  std::vector<std::string> log;
  b->GetGameObject()->AddComponent<EventLog>(&log);
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  const Vector2 p = f.PointOf(b);
  f.h.Press(p.x, p.y);
  // The button reaches 100 to each side of its centre, so 300 to the right is well outside.
  f.h.Move(p.x + 300, p.y);
  f.h.Release(p.x + 300, p.y);
  EXPECT_EQ(clicks, 0);
  // The release still goes to the object that was pressed, although the pointer has left it; only
  // the click is withheld. Enter comes before down because the press is also the pointer's
  // arrival.
  EXPECT_EQ(log, (std::vector<std::string>{"Play:enter", "Play:down", "Play:exit", "Play:up"}));

  // Coming back before the release is still a click.
  log.clear();
  f.h.Press(p.x, p.y);
  f.h.Move(p.x + 300, p.y);
  f.h.Move(p.x, p.y);
  f.h.Release(p.x, p.y);
  // The first, abandoned press added nothing, so the total is one.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.back(), "Play:click");
}

TEST(EventSystemTest, EnterAndExitFollowTheHierarchy) {
  UiFixture f;
  // Half widths are 200 for the panel and 50 for the icon around a common centre: 120 to the right
  // leaves only the icon, 400 leaves both.
  Image* panel = f.MakeImage("Panel", f.canvas->GetTransform(), {0, 0}, {400, 400});
  Image* icon = f.MakeImage("Icon", panel->GetTransform(), {0, 0}, {100, 100});
  std::vector<std::string> log;
  panel->GetGameObject()->AddComponent<EventLog>(&log);
  icon->GetGameObject()->AddComponent<EventLog>(&log);
  const Vector2 onIcon = f.PointOf(icon);
  f.h.Move(onIcon.x, onIcon.y);
  f.h.Move(onIcon.x + 120, onIcon.y);  // still on the panel
  f.h.Move(onIcon.x + 400, onIcon.y);  // off both
  // Entering the icon also enters its parent, innermost first. Moving from icon to bare panel
  // exits the icon alone and does not enter the panel again, since the pointer never left it.
  EXPECT_EQ(log, (std::vector<std::string>{"Icon:enter", "Panel:enter", "Icon:exit", "Panel:exit"}));
}

TEST(EventSystemTest, RaycastPicksTheTopmostGraphic) {
  UiFixture f;
  Canvas* front = f.MakeCanvas("Front", 5);
  // All four images share a centre and reach 150, 100, 50 and 125 to the right, so each offset
  // used below picks out a different set of them.
  Image* back = f.MakeImage("Back", f.canvas->GetTransform(), {0, 0}, {300, 300});
  Image* later = f.MakeImage("Later", f.canvas->GetTransform(), {0, 0}, {200, 200});
  f.MakeImage("OverlayTop", front->GetTransform(), {0, 0}, {100, 100});
  Image* clickThrough = f.MakeImage("ClickThrough", front->GetTransform(), {0, 0}, {250, 250});
  clickThrough->raycastTarget = false;
  f.h.RunFrames(1);

  // Returns the name of the frontmost hit, or an empty string where nothing is hit. Points are
  // given in reference coordinates and must be converted, because the probe expects screen
  // coordinates.
  auto topAt = [&](Vector2 reference) -> std::string {
    PointerEventData probe;
    probe.position = f.h.GetInput().ReferenceToScreen(reference);
    std::vector<RaycastResult> hits;
    f.eventSystem->RaycastAll(probe, hits);
    return hits.empty() ? "" : hits.front().gameObject->Name();
  };
  const Vector2 c = f.PointOf(back);
  EXPECT_EQ(topAt(c), "OverlayTop");              // higher sorting order wins over hierarchy
  // 75 is past OverlayTop (50) but within ClickThrough (125), Later (100) and Back (150).
  EXPECT_EQ(topAt(c + Vector2(75, 0)), "Later");  // later sibling in front; click-through skipped
  EXPECT_EQ(topAt(c + Vector2(125, 0)), "Back");
  EXPECT_EQ(topAt(c + Vector2(200, 0)), "");

  // Puts the whole front canvas behind the fixture's one. The new order counts for the very next
  // raycast, with no frame run between.
  front->SetSortingOrder(-5);
  EXPECT_EQ(topAt(c), "Later");
  // Switching off the front objects one by one uncovers the next, which proves that the lower ones
  // were hit all along and merely sorted behind.
  later->GetGameObject()->SetActive(false);
  EXPECT_EQ(topAt(c), "Back");
  back->GetGameObject()->SetActive(false);
  EXPECT_EQ(topAt(c), "OverlayTop");
}

TEST(EventSystemTest, CanvasGroupsBlockRaycastsAndInteraction) {
  UiFixture f;
  Button* below = f.MakeButton("Below", f.canvas->GetTransform(), {0, 0}, {300, 300});
  // The group covers the same area as the first button and comes later in the hierarchy, so the
  // button inside it lies in front.
  RectTransform* group = UiFixture::MakeRect("Group", f.canvas->GetTransform(), {0, 0}, {300, 300});
  Button* above = f.MakeButton("Above", group, {0, 0}, {300, 300});
  CanvasGroup* cg = group->GetGameObject()->AddComponent<CanvasGroup>();
  int belowClicks = 0, aboveClicks = 0;
  below->onClick.AddListener([&] { ++belowClicks; });
  above->onClick.AddListener([&] { ++aboveClicks; });
  const Vector2 p = f.PointOf(below);

  f.Tap(p);
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 0);

  cg->interactable = false;  // still hit, but the button ignores it
  f.Tap(p);
  EXPECT_EQ(aboveClicks, 1);
  // A button that cannot be used still stops the pointer; the tap does not fall through to the one
  // behind.
  EXPECT_EQ(belowClicks, 0);

  cg->blocksRaycasts = false;  // pointers pass through to the button below
  f.Tap(p);
  EXPECT_EQ(aboveClicks, 1);
  // interactable is still false here, so it is the raycast setting alone that lets the tap
  // through.
  EXPECT_EQ(belowClicks, 1);
}

TEST(EventSystemTest, PointerOverUiForTheMouseAndForEachFinger) {
  UiFixture f;
  Image* img = f.MakeImage("Panel", f.canvas->GetTransform(), {-300, 0}, {200, 200});
  // The panel reaches 100 to each side, so 500 to the right is clear of it.
  const Vector2 on = f.PointOf(img), off = on + Vector2(500, 0);
  f.h.Move(on.x, on.y);
  // Without an argument the question is about the mouse.
  EXPECT_TRUE(f.eventSystem->IsPointerOverGameObject());
  f.h.Move(off.x, off.y);
  EXPECT_FALSE(f.eventSystem->IsPointerOverGameObject());

  // The ids are neither consecutive nor start at 0, so a lookup by position instead of by finger
  // id would fail. The mouse rests off the panel meanwhile and must not affect the answer for
  // finger 4.
  f.h.Touch(4, ETouchPhase::Began, on.x, on.y);
  f.h.Touch(7, ETouchPhase::Began, off.x, off.y);
  EXPECT_TRUE(f.eventSystem->IsPointerOverGameObject(4));
  EXPECT_FALSE(f.eventSystem->IsPointerOverGameObject(7));
  EXPECT_FALSE(f.eventSystem->IsPointerOverGameObject(9));  // no such finger
}

TEST(EventSystemTest, TwoFingersClickTwoButtonsAndKeepTheirOwnPresses) {
  UiFixture f;
  Button* left = f.MakeButton("Left", f.canvas->GetTransform(), {-300, 0}, {200, 200});
  Button* right = f.MakeButton("Right", f.canvas->GetTransform(), {300, 0}, {200, 200});
  int l = 0, r = 0;
  left->onClick.AddListener([&] { ++l; });
  right->onClick.AddListener([&] { ++r; });
  const Vector2 pl = f.PointOf(left), pr = f.PointOf(right);
  f.h.Touch(0, ETouchPhase::Began, pl.x, pl.y);
  f.h.Touch(1, ETouchPhase::Began, pr.x, pr.y);
  // The second press must not release or replace the first: each finger keeps its own pressed
  // object.
  EXPECT_TRUE(left->IsPressed());
  EXPECT_TRUE(right->IsPressed());
  f.h.Touch(1, ETouchPhase::Ended, pr.x, pr.y);
  // The left button is centred at -300, so 400 further is 100, in the gap before the right button,
  // which begins at 200.
  f.h.Touch(0, ETouchPhase::Moved, pl.x + 400, pl.y);  // finger 0 slides off and lifts: no click
  f.h.Touch(0, ETouchPhase::Ended, pl.x + 400, pl.y);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(r, 1);
}

TEST(EventSystemTest, OnlyTheCurrentEventSystemProcessesInput) {
  UiFixture f;
  Button* b = f.MakeButton("Play", f.canvas->GetTransform(), {0, 0}, {200, 100});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  EventSystem* second = GameObject::Create("Second")->AddComponent<EventSystem>();
  // The system enabled last becomes the current one.
  EXPECT_EQ(EventSystem::Current(), second);
  f.Tap(f.PointOf(b));
  // Both systems are active during the tap; if each handled the input, this would be 2.
  EXPECT_EQ(clicks, 1);
  second->GetGameObject()->SetActive(false);
  // Deactivating the current system hands the role back to the earlier one.
  EXPECT_EQ(EventSystem::Current(), f.eventSystem);
}

}  // namespace
}  // namespace tulvi::engine
