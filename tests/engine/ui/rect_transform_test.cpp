/*
 * Checks the geometry of rectangles, the layout groups that size and place them, and the sorting
 * and scaling of canvases. The transform tests set anchors, pivot, size and position, then compare
 * sizes or world corners taken back into the parent's local space. The layout tests only set
 * properties and run a frame, after which the groups have arranged their children. The canvas
 * tests ask a raycast what is on top, or call the scaler directly with a screen size.
 */
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tulvi::engine {
namespace {

using testing::UiFixture;

TEST(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
  UiFixture f;
  RectTransform* parent = UiFixture::MakeRect("Parent", f.canvas->GetTransform(), {0, 0}, {400, 200});
  struct Case {
    // The order matters, since the table fills these by position. Anchors and pivot are fractions
    // of a rectangle from its lower left; the last two are in canvas units.
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expectedInParent;  // the rectangle in the parent's local space
  };
  // The parent spans -200..200 by -100..100. In the second row the anchor is its top-left (-200,
  // 100); adding (10, -20) puts the child's top-left at (-190, 80), and a height of 50 brings the
  // lower edge to 30. In the third the anchors span the full 400 x 200, so sizeDelta is added to
  // that: 380 x 160.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
      {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-190, 30, 100, 50}},        // pinned to the top-left
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},  // stretched with insets
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {-200, -95, 400, 30}},         // a bottom bar
      {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {60, 60}, {130, -30, 60, 60}},  // right edge
  };
  // One child serves all the cases, so each must set all of its values or it would inherit some
  // from the row before.
  RectTransform* child = UiFixture::MakeRect("Child", parent, {0, 0}, {10, 10});
  for (const Case& c : cases) {
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchored);
    auto corners = child->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. Going back through the parent
    // removes the canvas's own position and scale from the comparison.
    const Vector3 lo = parent->InverseTransformPoint(corners[0]),
                  hi = parent->InverseTransformPoint(corners[2]);
    EXPECT_NEAR(lo.x, c.expectedInParent.xMin(), 1e-3);
    EXPECT_NEAR(lo.y, c.expectedInParent.yMin(), 1e-3);
    EXPECT_NEAR(hi.x, c.expectedInParent.xMax(), 1e-3);
    EXPECT_NEAR(hi.y, c.expectedInParent.yMax(), 1e-3);
  }
}

TEST(RectTransformTest, StretchedChildrenFollowTheirParentAndOffsetsMatch) {
  UiFixture f;
  RectTransform* parent = UiFixture::MakeRect("Parent", f.canvas->GetTransform(), {0, 0}, {400, 200});
  RectTransform* child = UiFixture::MakeRect("Child", parent, {0, 0}, {0, 0});
  // The insets are left, bottom, right, top: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 = 140
  // high.
  child->Stretch(10, 20, 30, 40);
  EXPECT_EQ(child->Size(), Vector2(360, 140));
  EXPECT_EQ(child->OffsetMin(), Vector2(10, 20));
  // OffsetMax is measured from the upper-right anchor, so an inset there is negative.
  EXPECT_EQ(child->OffsetMax(), Vector2(-30, -40));
  // The insets stay and the size follows the parent: 600 - 40 = 560 and 300 - 60 = 240.
  parent->SetSizeDelta({600, 300});
  EXPECT_EQ(child->Size(), Vector2(560, 240));
  // Only the right and top insets go; left 10 and bottom 20 remain, giving 590 x 280.
  child->SetOffsetMax({0, 0});
  EXPECT_EQ(child->Size(), Vector2(590, 280));
  // The anchors are still stretched, so the width cannot simply be stored as sizeDelta; the call
  // has to allow for the anchor span of 600.
  child->SetSizeWithCurrentAnchors(ERectAxis::Horizontal, 100);
  EXPECT_FLOAT_EQ(child->Size().x, 100);
  child->SetInsetAndSizeFromParentEdge(ERectEdge::Top, 5, 50);
  // Corner 1 is the top left. The parent is 300 high, so its top is at 150 and the child's edge
  // lies 5 below.
  const Vector3 top = parent->InverseTransformPoint(child->GetWorldCorners()[1]);
  EXPECT_NEAR(top.y, 150 - 5, 1e-3);
  EXPECT_FLOAT_EQ(child->Size().y, 50);
}

TEST(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionAndReparentingKeepsIt) {
  UiFixture f;
  RectTransform* a = UiFixture::MakeRect("A", f.canvas->GetTransform(), {-200, 0}, {200, 200});
  RectTransform* b = UiFixture::MakeRect("B", f.canvas->GetTransform(), {200, 0}, {200, 200});
  RectTransform* child = UiFixture::MakeRect("Child", a, {10, 10}, {20, 20});
  // With anchors and pivot in the centre, the local position and the anchored position are the
  // same numbers.
  child->SetLocalPosition({30, 40, 0});
  EXPECT_EQ(child->AnchoredPosition(), Vector2(30, 40));
  const Vector3 world = child->Position();
  child->SetParent(b, true);  // world position stays
  EXPECT_EQ(child->Position(), world);
  // The new parent lies 400 further right, so staying put in the world means 400 less in its
  // space.
  EXPECT_EQ(child->AnchoredPosition(), Vector2(30 - 400, 40));
  child->SetParent(a, false);  // anchored values stay
  // Set under the first parent, so that finding it again under the second shows it was carried
  // over while the child itself moved.
  child->SetAnchoredPosition({5, 5});
  child->SetParent(b, false);
  EXPECT_EQ(child->AnchoredPosition(), Vector2(5, 5));
  EXPECT_NEAR(child->Position().x, b->Position().x + 5, 1e-3);
}

TEST(RectTransformTest, MovingThePivotCanKeepTheRectangleInPlace) {
  UiFixture f;
  RectTransform* r = UiFixture::MakeRect("R", f.canvas->GetTransform(), {100, 50}, {200, 100});
  r->SetPivot({0, 0});
  // Scaling happens around the pivot, so a pivot change must be made up for in scaled units: half
  // of 200 is 100, at scale 0.5 a shift of 50. Leaving the scale out would show in the corners.
  r->SetLocalScale({0.5f, 0.5f, 1});
  const auto before = r->GetWorldCorners();
  r->SetPivotKeepingPlace({0.5f, 0.5f});
  const auto after = r->GetWorldCorners();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 1e-3);
    EXPECT_NEAR(after[i].y, before[i].y, 1e-3);
  }
  r->SetPivot({1, 1});  // the plain setter keeps anchoredPosition: the rectangle moves
  // The unchanged anchored position now marks the upper-right corner instead of the centre, which
  // shifts the rectangle to the left.
  EXPECT_NE(r->GetWorldCorners()[0].x, after[0].x);
}

TEST(LayoutTest, HorizontalGroupControlsAndExpandsItsChildren) {
  UiFixture f;
  RectTransform* row = UiFixture::MakeRect("Row", f.canvas->GetTransform(), {0, 0}, {500, 100});
  HorizontalLayoutGroup* h = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
  h->padding = {10, 10, 5, 5};
  h->spacing = 20;
  h->childControlWidth = true;
  h->childControlHeight = true;
  // Without forced expansion, spare width goes only to children that ask for it with a flexible
  // width, so the first child stays at its preferred 100.
  h->childForceExpandWidth = false;
  RectTransform* a = UiFixture::MakeRect("A", row, {0, 0}, {0, 0});
  a->GetGameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
  RectTransform* b = UiFixture::MakeRect("B", row, {0, 0}, {0, 0});
  auto* be = b->GetGameObject()->AddComponent<LayoutElement>();
  be->preferredWidth = 50;
  be->flexibleWidth = 1;
  // Setting the properties alone moves nothing the test can rely on; sizes are read after a frame
  // has run.
  f.h.RunFrames(1);
  // b takes the room left: 500 - 20 padding - 20 spacing - 100.
  EXPECT_FLOAT_EQ(a->Size().x, 100);
  EXPECT_FLOAT_EQ(b->Size().x, 360);
  // Height is controlled as well: 100 less 5 of padding above and below, although the child
  // started at 0.
  EXPECT_FLOAT_EQ(a->Size().y, 90);
  const float aLeft = row->InverseTransformPoint(a->GetWorldCorners()[0]).x;
  const float bLeft = row->InverseTransformPoint(b->GetWorldCorners()[0]).x;
  // The row is centred on its own origin, so its left edge is at -250.
  EXPECT_FLOAT_EQ(aLeft, -250 + 10);
  EXPECT_FLOAT_EQ(bLeft, -250 + 10 + 100 + 20);
  // A fitter on the row sizes it to its preferred width.
  row->GetGameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
      ContentSizeFitter::EFitMode::PreferredSize;
  f.h.RunFrames(1);
  // Preferred widths, spacing and padding add up to 190. The flexible share plays no part, since
  // the row now shrinks to its content and has no spare width.
  EXPECT_FLOAT_EQ(row->Size().x, 10 + 100 + 20 + 50 + 10);
  // Inactive and ignoring children are left out.
  b->GetGameObject()->SetActive(false);
  f.h.RunFrames(1);
  // The spacing goes together with the hidden child, leaving 120 and not 140.
  EXPECT_FLOAT_EQ(row->Size().x, 10 + 100 + 10);
}

TEST(LayoutTest, VerticalGroupStacksFromTheTop) {
  UiFixture f;
  RectTransform* col = UiFixture::MakeRect("Column", f.canvas->GetTransform(), {0, 0}, {200, 400});
  VerticalLayoutGroup* v = col->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  // Keeps spare height from being spread between the children, so they sit close together at the
  // top.
  v->childForceExpandHeight = false;
  v->childAlignment = ETextAnchor::UpperCenter;
  RectTransform* a = UiFixture::MakeRect("A", col, {0, 0}, {80, 50});
  RectTransform* b = UiFixture::MakeRect("B", col, {0, 0}, {120, 30});
  f.h.RunFrames(1);
  EXPECT_NEAR(col->InverseTransformPoint(a->GetWorldCorners()[1]).y, 200, 1e-3);
  // The column's top is at 200; the first child's 50 and the spacing of 10 put the second one's
  // top at 140.
  EXPECT_NEAR(col->InverseTransformPoint(b->GetWorldCorners()[1]).y, 200 - 50 - 10, 1e-3);
  // A width of 80 centred on the column's axis starts at -40.
  EXPECT_NEAR(col->InverseTransformPoint(a->GetWorldCorners()[0]).x, -40, 1e-3);  // centred
  // This group was not told to control child sizes, so it places the children but leaves their own
  // size alone.
  EXPECT_EQ(b->Size(), Vector2(120, 30));
}

TEST(CanvasTest, ANestedCanvasWithItsOwnSortingIsHitAboveLaterSiblings) {
  UiFixture f;
  RectTransform* holder = UiFixture::MakeRect("Holder", f.canvas->GetTransform(), {0, 0}, {200, 200});
  // Lies in the holder, which comes before the image created next. Both cover the same area, so
  // hierarchy order alone puts this one behind.
  Image* lifted = f.MakeImage("Lifted", holder, {0, 0}, {200, 200});
  f.MakeImage("Later", f.canvas->GetTransform(), {0, 0}, {200, 200});
  auto topName = [&] {
    PointerEventData probe;
    // (640, 360) is the middle of the 1280 x 720 reference area, where both images lie.
    probe.position = f.h.GetInput().ReferenceToScreen({640, 360});
    std::vector<RaycastResult> hits;
    f.eventSystem->RaycastAll(probe, hits);
    return hits.empty() ? std::string() : hits.front().gameObject->Name();
  };
  EXPECT_EQ(topName(), "Later");
  Canvas* nested = holder->GetGameObject()->AddComponent<Canvas>();
  EXPECT_EQ(topName(), "Later");  // without its own sorting it is part of the parent
  nested->overrideSorting = true;
  // The order takes effect together with overrideSorting and lifts the holder's content above the
  // parent canvas.
  nested->SetSortingOrder(3);
  EXPECT_EQ(topName(), "Lifted");  // searched by the root's raycaster with its own order
  holder->GetGameObject()->AddComponent<GraphicRaycaster>();
  EXPECT_EQ(topName(), "Lifted");  // now by its own raycaster, once
  // A graphic belongs to the nearest canvas above it, while RootCanvas goes on up to the
  // outermost.
  EXPECT_EQ(lifted->GetCanvas(), nested);
  EXPECT_EQ(nested->RootCanvas(), f.canvas);
}

TEST(CanvasTest, TheScalerFitsTheReferenceResolution) {
  CanvasScaler s;
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({1280, 720}), 1.0f);
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({2560, 1440}), 2.0f);
  // 1 means that only the height counts: 1440 / 720 = 2, although the width ratio is 1280 / 1280 =
  // 1.
  s.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({1280, 1440}), 2.0f);
  s.screenMatchMode = EScreenMatchMode::Expand;
  // Expand takes the smaller of the two ratios, 1 and 2, so the whole reference area still fits;
  // the match setting no longer matters.
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({1280, 1440}), 1.0f);
  s.uiScaleMode = EScaleMode::ConstantPixelSize;
  s.scaleFactor = 1.5f;
  // In this mode the given factor is returned as it is, whatever the screen size.
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({100, 100}), 1.5f);
}

}  // namespace
}  // namespace tulvi::engine
