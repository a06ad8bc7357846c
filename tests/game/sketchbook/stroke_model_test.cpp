// The data that flows through a chain: PointColor, Point, the pooled lists and BrushContext.
#include <gtest/gtest.h>

#include "brush_fixture.h"
#include "engine/core/log.h"
#include "game/sketchbook/brush/filters/stroke_filters.h"

namespace tulvi::game::sketchbook {
namespace {

using testing::BrushFixture;
using testing::RecordingFilter;

// Checks the stroke data from a single colour up to a whole filter chain. PointColor holds the
// same colour as RGB and HSV, Point carries one next to its position, and PointPool hands out the
// list nodes that hold points. BrushContext keeps input points in BasePoints and drawn ones in
// Points, takes its nodes from that pool and returns them when it is destroyed. The last tests
// pass a context through linked filters, whose bodies and finalizers write a trace that is
// compared as text.
TEST(PointColor, StartsAndResetsAsWritten) {
  const PointColor fresh;
  EXPECT_EQ(fresh.Color().r, 1);
  EXPECT_FLOAT_EQ(fresh.h, 0.5f);
  EXPECT_FLOAT_EQ(fresh.s, 0.97f);
  const PointColor white = PointColor::White(), black = PointColor::Black();
  EXPECT_EQ(white.h, 0);
  EXPECT_EQ(white.s, 0);
  EXPECT_EQ(white.v, 1);
  EXPECT_EQ(black.v, 0);
  EXPECT_EQ(black.alpha, 1);
}

// Setting a channel to the value it already holds converts nothing, while a real change recomputes
// the other model. For "H new", saturation and value are both 0.97, so hue 0 gives r = 0.97 and g
// = b = 0.97 * (1 - 0.97) = 0.0291. Hue 1.0 falls outside the six sextants and yields black, and
// clearing G on white leaves magenta, hue 5/6.
TEST(PointColor, SettersKeepRgbAndHsvInStep) {
  struct Case {
    const char* what;
    void (*set)(PointColor&);
    float r, g, b, h;
  } cases[] = {
      // A new colour's HSV does not match its white RGB: an equal hue changes nothing.
      {"H equal", [](PointColor& c) { c.SetH(0.5f); }, 1, 1, 1, 0.5f},
      {"H new", [](PointColor& c) { c.SetH(0.0f); }, 0.97f, 0.0291f, 0.0291f, 0.0f},
      {"H one is black", [](PointColor& c) { c.SetH(1.0f); }, 0, 0, 0, 1.0f},
      {"R equal", [](PointColor& c) { c.SetR(1.0f); }, 1, 1, 1, 0.5f},
      {"G new", [](PointColor& c) { c.SetG(0.0f); }, 1, 0, 1, 5.0f / 6},
      {"alpha only", [](PointColor& c) { c.SetAlpha(0.25f); }, 1, 1, 1, 0.5f},
  };
  for (const auto& c : cases) {
    PointColor color;
    c.set(color);
    EXPECT_NEAR(color.r, c.r, 1e-4f) << c.what;
    EXPECT_NEAR(color.g, c.g, 1e-4f) << c.what;
    EXPECT_NEAR(color.b, c.b, 1e-4f) << c.what;
    EXPECT_NEAR(color.h, c.h, 1e-4f) << c.what;
  }
  PointColor set;
  set.SetColor({0, 0, 1, 0.5f});
  EXPECT_NEAR(set.h, 2.0f / 3, 1e-6f);
  EXPECT_EQ(set.alpha, 0.5f);
}

TEST(Point, ResetAndCopy) {
  Point a;
  a.Position = {3, 4};
  a.Offset = {1, 1};
  a.Scale = 2;
  a.Status = PointStatus::Temporary;
  a.IsBasePoint = true;
  a._basePointId = 7;
  a.PointColor.SetColor({1, 0, 0, 0.5f});
  // The final position is Position plus Offset: (3, 4) + (1, 1).
  EXPECT_EQ(a.FinalPosition(), engine::Vector2(4, 5));
  EXPECT_EQ(a.BasePointId(), 7);
  Point b;
  b.CopyFrom(a);
  EXPECT_EQ(b.Position, a.Position);
  EXPECT_EQ(b.PointColor, a.PointColor);
  EXPECT_EQ(b.Status, PointStatus::Temporary);
  a.Reset();
  EXPECT_EQ(a.Status, PointStatus::NotSet);
  EXPECT_EQ(a.Scale, 1);
  EXPECT_EQ(a.BasePointId(), -1);
  EXPECT_EQ(a.PointColor, PointColor::White());
  EXPECT_EQ(b.PointColor.g, 0) << "copied by value";
}

TEST(PointPool, ReusesNodesAndResetsThem) {
  PointNode* n = PointPool::GetPointNode();
  n->Value().Scale = 9;
  PointPool::ReleasePointNode(n);
  // Counted after the release, when the pool has a free node, so the next request must not create
  // another. The scale of 9 left on the node must not reach its next user.
  const size_t created = PointPool::CreatedCount();
  PointNode* again = PointPool::GetPointNode();
  EXPECT_EQ(PointPool::CreatedCount(), created);
  EXPECT_EQ(again->Value().Scale, 1);
  PointPool::ReleasePointNode(again);
}

class BrushContextTest : public BrushFixture {
 protected:
  // The brush size of 30 x 20 is what AddPoint later stamps on the base points.
  BrushContextTest() { UseBareBrush({30, 20}); }
  static void AddDrawn(BrushContext& c, PointStatus status, float x = 0) { BrushFixture::AddDrawn(c, status, {x, 0}); }
};

// Velocity is distance over elapsed time, with the time held between 0.001 s and 0.05 s. The 0.2 s
// pause therefore counts as 0.05 s, and two points in the same frame give 10 / 0.001 = 10000
// instead of a division by zero. Ids start at 0 after the reset, so the second point has id 1.
TEST_F(BrushContextTest, InputPointsGetIdsTimesAndClampedVelocity) {
  BrushContext c(canvas, tool, input, camera);
  c.ResetBrushContext();
  c.AddPoint({-498, 272});
  EXPECT_TRUE(c.IsFirstPointInLine);
  EXPECT_EQ(c.FirstPointUVPosition, engine::Vector2(0, 1));
  EXPECT_EQ(c.BasePoints.Last()->Value().Velocity, 0);
  EXPECT_EQ(c.BasePoints.Last()->Value().Size, engine::Vector2(30, 20));
  h.RunSeconds(0.2);
  c.AddPoint({-488, 272});
  EXPECT_FALSE(c.IsFirstPointInLine);
  EXPECT_FLOAT_EQ(c.BasePoints.Last()->Value().Velocity, 200);  // 10 / 0.05
  EXPECT_EQ(c.BasePoints.Last()->Value().BasePointId(), 1);
  c.AddPoint({-478, 272});  // no time has passed: the step is 0.001 s
  EXPECT_FLOAT_EQ(c.BasePoints.Last()->Value().Velocity, 10000);
}

TEST_F(BrushContextTest, UncopiedPointsAreVisitedNewestFirstUntilTheFirstCopiedOne) {
  BrushContext c(canvas, tool, input, camera);
  AddDrawn(c, PointStatus::Temporary, 1);
  AddDrawn(c, PointStatus::CopiedToCanvas, 2);
  AddDrawn(c, PointStatus::NotSet, 3);
  AddDrawn(c, PointStatus::ReadyToApply, 4);
  AddDrawn(c, PointStatus::Temporary, 5);
  // This node goes into the list by hand, bypassing AddPoint; from then on the context returns it
  // to the pool.
  PointNode* base = BrushContext::GetPointNode();
  base->Value().Position = {9, 0};
  c.BasePoints.AddLast(base);
  std::vector<float> seen;
  c.ForEachUnCopiedToCanvasPoint(PointType::Both, [&](Point& p) { seen.push_back(p.Position.x); });
  // The walk goes back from 5 and ends at the copied point 2, so point 1 is not reached although
  // it is still temporary. Base points follow the drawn ones.
  EXPECT_EQ(seen, (std::vector<float>{5, 4, 3, 9}));
  seen.clear();
  c.ForEachUnCopiedToCanvasPoint(PointType::BasePoint, [&](Point& p) { seen.push_back(p.Position.x); });
  EXPECT_EQ(seen, std::vector<float>{9});
}

TEST_F(BrushContextTest, ListTrimming) {
  BrushContext c(canvas, tool, input, camera);
  for (PointStatus s : {PointStatus::CopiedToCanvas, PointStatus::CopiedToCanvas, PointStatus::CopiedToCanvas,
                        PointStatus::ReadyToApply, PointStatus::Temporary, PointStatus::Temporary})
    AddDrawn(c, s);
  // Dropping the two temporary points leaves three copied and one ready. The next call drops the
  // two older copied ones, leaving 2.
  c.RemoveAllTempPoints();
  EXPECT_EQ(c.Points.Count(), 4);
  c.RemoveAllAppliedToCanvasPointsExceptLast();
  EXPECT_EQ(c.Points.Count(), 2);  // the newest copied one stays as the anchor
  EXPECT_EQ(c.Points.First()->Value().Status, PointStatus::CopiedToCanvas);
  for (int i = 0; i < 5; ++i) c.AddPoint({static_cast<float>(i * 10), 0});
  // Of the positions 0, 10, 20, 30 and 40 the newest three remain, so the first is now 20.
  c.RemoveAllBasePointsExceptLast(3);
  EXPECT_EQ(c.BasePoints.Count(), 3);
  EXPECT_EQ(c.BasePoints.First()->Value().Position.x, 20);
  // The comparison is strict: a gap of exactly 10 is not less than 10.
  EXPECT_FALSE(c.IsDistanceBetweenLastTwoBasePointLessThan(10));
  EXPECT_TRUE(c.IsDistanceBetweenLastTwoBasePointLessThan(10.5f));
  // The distance is measured between base points, but the node removed comes from Points, which
  // falls from 2 to 1.
  EXPECT_TRUE(c.RemoveLastBasePointIfDistanceToPreviousBasePointLessThan(10.5f));
  EXPECT_EQ(c.Points.Count(), 1);
  EXPECT_EQ(c.BasePoints.Count(), 3) << "the base point itself stays";
}

TEST_F(BrushContextTest, EmptyListRemovalsWarnOrStaySilent) {
  BrushContext c(canvas, tool, input, camera);
  engine::LogCapture log;
  c.RemoveLastNodePointAndReturnToPull();
  c.RemoveLastBaseNodePointAndReturnToPull();
  c.RemoveFirstNodePointAndReturnToPull();
  c.RemoveFirstBaseNodePointAndReturnToPull();
  EXPECT_TRUE(log.Contains("points list is empty"));
  EXPECT_TRUE(log.Contains("base points list is empty"));
  // Four removals on empty lists leave two entries in total, one for each list.
  EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(BrushContextTest, ADroppedContextGivesItsNodesBackToThePool) {
  {
    BrushContext c(canvas, tool, input, camera);
    c.AddPoint({0, 0});
    AddDrawn(c, PointStatus::CopiedToCanvas);
  }
  // The block above has already stocked the pool with the nodes one stroke needs. From this
  // baseline, a context that kept its nodes would raise the created count or lower the free count
  // within the 50 rounds.
  const size_t created = PointPool::CreatedCount(), free = PointPool::FreeCount();
  for (int stroke = 0; stroke < 50; ++stroke) {
    BrushContext c(canvas, tool, input, camera);
    c.AddPoint({0, 0});
    AddDrawn(c, PointStatus::CopiedToCanvas);
  }
  EXPECT_EQ(PointPool::CreatedCount(), created);
  EXPECT_EQ(PointPool::FreeCount(), free);
}

TEST_F(BrushContextTest, BodiesRunInChainOrderAndFinalizersInReverseEvenAfterAFalseBody) {
  std::string log;
  RecordingFilter a("a", &log), b("b", &log, false), c("c", &log);
  a.nextFilter = &b;
  b.nextFilter = &c;
  BrushContext context(canvas, tool, input, camera);
  context.AddPoint({0, 0});
  a.Apply(context);
  // In the trace "b" after a name marks the body and "f" the finalizer. The body of b returns
  // false, so c does not run, yet b and a are still finalized, innermost first.
  EXPECT_EQ(log, "ab bb bf af ");
  log.clear();
  b.nextFilter = nullptr;
  RecordingFilter d("d", &log);
  c.nextFilter = &d;
  c.Apply(context);
  EXPECT_EQ(log, "cb db df cf ");
}

TEST_F(BrushContextTest, AnEmptyStrokeIsWarnedOfAndStillFiltered) {
  std::string trace;
  RecordingFilter a("a", &trace);
  BrushContext context(canvas, tool, input, camera);
  engine::LogCapture log;
  a.Apply(context);
  EXPECT_TRUE(log.Contains("No points in brush context"));
  // An empty context logs a warning but does not stop the chain: body and finalizer both run.
  EXPECT_EQ(trace, "ab af ");
}

TEST_F(BrushContextTest, IsDefaultColorOpaqueBranchesOnTheBackgroundAlpha) {
  std::string trace;
  RecordingFilter yes("yes", &trace), no("no", &trace);
  IsDefaultColorOpaque branch;
  branch.yes = &yes;
  branch.no = &no;
  BrushContext context(canvas, tool, input, camera);
  context.AddPoint({0, 0});
  // The yes branch needs full alpha: 0.999 already counts as not opaque. The chosen filter's body
  // and finalizer both run inside the branch's Apply.
  for (auto [alpha, expected] : {std::pair{1.0f, "yesb yesf "}, std::pair{0.0f, "nob nof "},
                                 std::pair{0.999f, "nob nof "}}) {
    trace.clear();
    canvas->defaultBgColor = {1, 1, 1, alpha};
    branch.Apply(context);
    EXPECT_EQ(trace, expected) << alpha;
  }
}

}  // namespace
}  // namespace tulvi::game::sketchbook
