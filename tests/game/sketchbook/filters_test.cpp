// The bookkeeping filters, the interpolators, the randomizers and the property binders.
#include <gtest/gtest.h>

#include <cmath>

#include "brush_fixture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/sketchbook/brush/filters/linear_interpolator.h"
#include "game/sketchbook/brush/filters/property_binders.h"
#include "game/sketchbook/brush/filters/randomizers.h"
#include "game/sketchbook/brush/filters/spline_interpolator.h"
#include "game/sketchbook/brush/filters/stroke_filters.h"
#include "game/sketchbook/brush/render/material_filters.h"
#include "game/sketchbook/brush/render/shader_ids.h"

namespace tulvi::game::sketchbook {
namespace {

using testing::BrushFixture;

// Runs single brush filters against a hand-made BrushContext and reads back the statuses,
// positions, colours and materials they leave on its points. Input points go into BasePoints, and
// the points to be drawn are expected in Points, oldest first. Most tests build those lists
// directly and call FilterBody. The interpolator tests go through Feed instead, which puts Copier
// behind the filter, because the leftovers of one input point, such as the copied anchor, decide
// where the next one continues. Tests that loop over cases reset the context between them, so that
// no point carries over.
class FilterTest : public BrushFixture {
 protected:
  FilterTest() {
    UseBareBrush({10, 10});
    context = std::make_unique<BrushContext>(canvas, tool, input, camera);
    context->ResetBrushContext();
  }
  // Hides the fixture's method of the same name to fill in this test's context. The returned node
  // lets a caller set Velocity, Offset or IsBasePoint before the filter runs.
  PointNode* AddDrawn(PointStatus status, engine::Vector2 at = {0, 0}) {
    return BrushFixture::AddDrawn(*context, status, at);
  }
  // Lists the x of the points still in the drawn list, oldest first. After a Feed this is what the
  // filter kept for the next input, whereas copier.copied holds what has been drawn so far.
  std::vector<float> DrawnX() const {
    std::vector<float> xs;
    for (PointNode* n = context->Points.First(); n; n = n->Next()) xs.push_back(n->Value().Position.x);
    return xs;
  }
  // Positions equal up to float rounding.
  static void ExpectXs(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A failed ASSERT leaves only this helper, which is enough to keep the loop below from reading
    // past the shorter vector. The calling test itself goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << i;
  }
  std::vector<PointStatus> DrawnStatus() const {
    std::vector<PointStatus> s;
    for (PointNode* n = context->Points.First(); n; n = n->Next()) s.push_back(n->Value().Status);
    return s;
  }
  // Stands in for a renderer: ready points become copied (their x is kept), previews are counted.
  struct Copier : FilterWithNextNode {
    // Grows over every Feed of a test, so the expected lists contain the whole stroke so far and
    // not just the points of the last input.
    std::vector<float> copied;
    int previews = 0;
    bool FilterBody(BrushContext& c) override {
      for (PointNode* n = c.Points.First(); n; n = n->Next()) {
        Point& p = n->Value();
        // Counted once per run of the chain, so a preview that is rebuilt for the next input
        // counts again.
        if (p.Status == PointStatus::Temporary) ++previews;
        if (p.Status != PointStatus::ReadyToApply) continue;
        copied.push_back(p.Position.x);
        // The changed status makes this point an anchor: a later run skips it here, and the
        // interpolator can measure its next spacing from it.
        p.Status = PointStatus::CopiedToCanvas;
      }
      return true;
    }
  };
  // Runs filter and the copier after it as a chain does for an input point at p (a new base point with
  // status ReadyToApply, as SetLastBasePointStatus gives it).
  void Feed(FilterWithNextNode& filter, engine::Vector2 p, bool last = false, float rotation = 0) {
    // Set again on each call, so a filter that was given another successor gets the copier back.
    filter.nextFilter = &copier;
    context->AddPoint(p);
    context->BasePoints.Last()->Value().Status = PointStatus::ReadyToApply;
    context->BasePoints.Last()->Value().Rotation = rotation;
    // The stroke flags must stand before Apply, since filters read them while they run. With last
    // set, the spline interpolator makes its newest segment final instead of previewing it.
    context->IsLastPointInLine = last;
    filter.Apply(*context);
  }
  std::unique_ptr<BrushContext> context;
  Copier copier;
};

// --- bookkeeping ---

TEST_F(FilterTest, RemoveDuplicateLastInputPositions) {
  RemoveDuplicateLastInputPositions f;
  // Near 5 a float can tell steps of less than a millionth apart, so 5.0001 is a truly different
  // position and must survive. Only the equal one is dropped.
  for (auto [second, kept] : {std::pair{engine::Vector2(5, 5), 1}, std::pair{engine::Vector2(5.0001f, 5), 2}}) {
    context->Reset();
    context->AddPoint({5, 5});
    context->AddPoint(second);
    f.FilterBody(*context);
    EXPECT_EQ(context->BasePoints.Count(), kept) << second.x;
  }
}

TEST_F(FilterTest, SetLastBasePointStatusByPlaceInTheStroke) {
  SetLastBasePointStatus f;
  f.pointStatus = PointStatus::Temporary;
  // With MiddlePoints the status goes only to a point that is neither first nor last in its line.
  // The first and the last point keep the NotSet they were created with.
  f.pointState = PointState::MiddlePoints;
  struct Case {
    bool first, last;
    PointStatus expected;
  } cases[] = {{true, false, PointStatus::NotSet}, {false, false, PointStatus::Temporary},
               {false, true, PointStatus::NotSet}};
  for (const auto& c : cases) {
    context->Reset();
    context->AddPoint({0, 0});
    context->IsFirstPointInLine = c.first;
    context->IsLastPointInLine = c.last;
    f.FilterBody(*context);
    EXPECT_EQ(context->BasePoints.Last()->Value().Status, c.expected) << c.first << c.last;
  }
}

// The change reaches from the newest point back to the nearest copied one. The Temporary point
// older than that anchor keeps its status, while both newer ones become ready, the very last
// included.
TEST_F(FilterTest, SetReadyAllPointsExceptLastStopsAtTheCopiedAnchor) {
  SetReadyAllPointsExceptLast f;
  AddDrawn(PointStatus::Temporary);
  AddDrawn(PointStatus::CopiedToCanvas);
  AddDrawn(PointStatus::Temporary);
  AddDrawn(PointStatus::NotSet);
  f.FilterBody(*context);
  EXPECT_EQ(DrawnStatus(), (std::vector{PointStatus::Temporary, PointStatus::CopiedToCanvas,
                                        PointStatus::ReadyToApply, PointStatus::ReadyToApply}));
  // With the anchor itself as the newest point there is nothing behind it to make ready, so the
  // list stays as it was.
  context->Reset();
  AddDrawn(PointStatus::Temporary);
  AddDrawn(PointStatus::CopiedToCanvas);
  f.FilterBody(*context);
  EXPECT_EQ(DrawnStatus(), (std::vector{PointStatus::Temporary, PointStatus::CopiedToCanvas}));
}

// One context runs through all the steps, so their order matters: each block starts from the
// points that the block before left behind.
TEST_F(FilterTest, SmallBookkeepingFilters) {
  // DrawFirstPoint: the first input point is a preview alone, final once more input follows.
  DrawFirstPoint first;
  context->AddPoint({0, 0});
  first.FilterBody(*context);
  EXPECT_EQ(context->BasePoints.First()->Value().Status, PointStatus::Temporary);
  context->AddPoint({5, 0});
  first.FilterBody(*context);
  EXPECT_EQ(context->BasePoints.First()->Value().Status, PointStatus::ReadyToApply);
  // SetLastPointReadyToApply and CloneLastBasePointToPoints.
  SetLastPointReadyToApply().FilterBody(*context);
  // The clone takes over the ReadyToApply status just set on the input point, but it is not marked
  // as a base point, so filters for interpolated points will handle it.
  CloneLastBasePointToPoints().FilterBody(*context);
  ASSERT_EQ(context->Points.Count(), 1);
  EXPECT_FALSE(context->Points.Last()->Value().IsBasePoint);
  EXPECT_EQ(context->Points.Last()->Value().Status, PointStatus::ReadyToApply);
  // SetFixedAlpha: the not-yet-copied points only, HSV untouched.
  AddDrawn(PointStatus::CopiedToCanvas);
  AddDrawn(PointStatus::Temporary);
  SetFixedAlpha alpha;
  alpha.alpha = 0.25f;
  alpha.FilterBody(*context);
  EXPECT_EQ(context->Points.Last()->Value().PointColor.alpha, 0.25f);
  EXPECT_EQ(context->Points.Last()->Previous()->Value().PointColor.alpha, 1);
  // RemoveAppliedPointsExceptLast on the drawn list.
  RemoveAppliedPointsExceptLast trim;
  trim.pointType = PointType::InterpolatedPoint;
  // The list is now copied, copied, Temporary. Of the two applied points only the later one has to
  // stay as the anchor, which brings the count from three to two.
  context->Points.First()->Value().Status = PointStatus::CopiedToCanvas;
  trim.FilterBody(*context);
  EXPECT_EQ(context->Points.Count(), 2);
  // IgnorePositionsCloseThanSpacing stops the chain for a point closer than the spacing.
  IgnorePositionsCloseThanSpacing ignore;
  ignore.spacing.value = 10;
  // The last two inputs, (0, 0) and (5, 0), lie 5 apart with a spacing of 10. Besides returning
  // false, the filter takes one point off the drawn list, hence the count of 1 below.
  EXPECT_FALSE(ignore.FilterBody(*context));
  EXPECT_EQ(context->Points.Count(), 1);
  // At least 25 away from either earlier input, well over the spacing of 10, so the chain may go
  // on.
  context->AddPoint({30, 0});
  AddDrawn(PointStatus::Temporary);
  EXPECT_TRUE(ignore.FilterBody(*context));
}

TEST_F(FilterTest, MaterialFilters) {
  auto pattern = std::make_shared<engine::Texture2D>(128, 64);
  tool->texture = pattern;
  SetMaterial set;
  set.pointType = PointType::InterpolatedPoint;
  set.material = std::make_shared<engine::Material>("Brush/RegionPattern");
  context->IsFirstPointInLine = true;
  AddDrawn(PointStatus::ReadyToApply);
  set.FilterBody(*context);
  // Kept so that the ratio filter further down can be checked on the same material, the one the
  // drawn point really uses.
  const engine::MaterialPtr copy = context->Points.Last()->Value().Material;
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, set.material) << "a copy of the asset";
  EXPECT_EQ(copy->GetTexture(ShaderIds::TileTex()), pattern);
  EXPECT_EQ(pattern->wrapMode, engine::TextureWrapMode::Repeat) << "a pattern tiles";
  SyncTextureRatioWithCanvas sync;
  sync.textureNameInShader = SyncTextureRatioWithCanvas::TextureName::Tile;
  sync.horizontalScale = 2;
  sync.FilterBody(*context);
  // The texture repeats as often as it fits into the canvas of 996 by 544: 996 / 128 = 7.78125
  // across, halved by horizontalScale to 3.890625, and 544 / 64 = 8.5 down. The horizontal scale
  // leaves y alone.
  EXPECT_EQ(copy->GetTextureScale(ShaderIds::TileTex()), engine::Vector2(996.0f / 128 / 2, 544.0f / 64));

  SetDifferentMaterials different;
  different.firstPointMaterial = std::make_shared<engine::Material>("Brush/Stamp");
  different.remainingPointsMaterial = std::make_shared<engine::Material>("Brush/Stamp");
  AddDrawn(PointStatus::ReadyToApply);
  // The drawn list now has three ready points, and only the newest carries the base point mark.
  // From oldest to newest they get the remaining, the first and again the remaining material.
  AddDrawn(PointStatus::ReadyToApply)->Value().IsBasePoint = true;
  different.FilterBody(*context);
  // These compare pointers, so the points share the given material itself, unlike SetMaterial
  // above, which hands out a copy.
  EXPECT_EQ(context->Points.Last()->Value().Material, different.remainingPointsMaterial);
  EXPECT_EQ(context->Points.Last()->Previous()->Value().Material, different.firstPointMaterial);
  EXPECT_EQ(context->Points.First()->Value().Material, different.remainingPointsMaterial);
}

// The path goes up and then left, which gives directions of 90 and 180 degrees. With angleAdd they
// become 100 and 190. The newest point has no newer one to aim at, so it repeats 190.
TEST_F(FilterTest, AlignAlongPathTurnsPointsTowardsTheNewerOne) {
  AlignAlongPath f;
  f.pointType = PointType::InterpolatedPoint;
  f.angleAdd = 10;
  AddDrawn(PointStatus::ReadyToApply, {0, 0});
  AddDrawn(PointStatus::ReadyToApply, {0, 5});
  AddDrawn(PointStatus::ReadyToApply, {-5, 5});
  f.FilterBody(*context);
  std::vector<float> r;
  for (PointNode* n = context->Points.First(); n; n = n->Next()) r.push_back(n->Value().Rotation);
  EXPECT_NEAR(r[0], 100, 1e-4f);
  EXPECT_NEAR(r[1], 190, 1e-4f);
  EXPECT_NEAR(r[2], 190, 1e-4f) << "the newest takes the rotation of the one before";
}

TEST_F(FilterTest, FloodFillCopiesTheToolColourSoThePoolNeverWhitensIt) {
  FloodFillFilter f;
  tool->color.SetColor({0.2f, 0.4f, 0.6f, 1});
  // A copy taken beforehand: comparing the tool's colour with itself at the end would prove
  // nothing.
  const PointColor chosen = tool->color;
  context->AddPoint({100, 100});
  context->IsLastPointInLine = false;
  // While the finger is down the filter stops the chain and draws nothing. The fill waits for the
  // last point of the line.
  EXPECT_FALSE(f.FilterBody(*context));
  EXPECT_TRUE(context->Points.Empty());
  context->AddPoint({100, 100});
  context->IsLastPointInLine = true;
  EXPECT_TRUE(f.FilterBody(*context));
  ASSERT_EQ(context->Points.Count(), 1);
  EXPECT_TRUE(context->BasePoints.Empty());
  const Point& p = context->Points.Last()->Value();
  // The fill is one point as large as the canvas and placed at its centre, (0, 0). Where the
  // finger was, here (100, 100), does not shift it.
  EXPECT_EQ(p.Size, CanvasSurface::Size());
  EXPECT_EQ(p.Position, engine::Vector2(0, 0));
  EXPECT_EQ(p.PointColor, chosen);
  context->Reset();  // the point goes back to the pool and is reset to white
  EXPECT_EQ(tool->color, chosen);
}

// --- linear interpolation ---

TEST_F(FilterTest, LinearSpacingContinuesFromTheLastDrawnPoint) {
  LinearInterpolator f;
  f.spacing.value = 10;
  Feed(f, {0, 0});
  Feed(f, {35, 0});
  ExpectXs(copier.copied, {0, 10, 20, 30});
  ExpectXs(DrawnX(), {30});  // the anchor
  // The segment runs from 35 to 52, but its first point lies 10 beyond the anchor at 30, so at 40.
  // The 5 units left over from the previous segment thus count, and the spacing has no seam at an
  // input point.
  Feed(f, {52, 0});
  ExpectXs(copier.copied, {0, 10, 20, 30, 40, 50});
}

// The results are fractions of the segment: first is where a point lies exactly 10 from the
// anchor, and step is 10 divided by the segment's length. From 5 to 10 with the anchor at 0, the
// distance is reached at the end, so first is 1 and step is 10 / 5 = 2. A segment without length
// has no step and counts as not found.
TEST_F(FilterTest, FirstPointAndStepCases) {
  struct Case {
    const char* what;
    engine::Vector2 p, s, e;
    bool found;
    float first, step;
  } cases[] = {
      {"ahead", {0, 0}, {0, 0}, {35, 0}, true, 10.0f / 35, 10.0f / 35},
      {"missed segment", {0, 0}, {3, 0}, {8, 0}, false, 0, 0},
      {"anchor at its end", {0, 0}, {-10, 0}, {0, 0}, true, 0, 1},
      {"ends exactly d away", {0, 0}, {5, 0}, {10, 0}, true, 1, 2},
      {"zero length", {0, 0}, {4, 4}, {4, 4}, false, 0, 0},
      {"circle misses the line", {0, 20}, {0, 0}, {35, 0}, false, 0, 0},
  };
  for (const auto& c : cases) {
    // Neither value occurs in a found case, so an output that was never written fails the
    // comparison. For a case that is not found the outputs are not looked at.
    float first = -1, step = -1;
    EXPECT_EQ(LinearInterpolator::GetFirstPointAndStep(10, c.p, c.s, c.e, first, step), c.found) << c.what;
    if (!c.found) continue;
    EXPECT_NEAR(first, c.first, 1e-6f) << c.what;
    EXPECT_NEAR(step, c.step, 1e-6f) << c.what;
  }
}

// All three inputs stay within 10 of the anchor at 0, so none of them yields a point or moves the
// anchor. The distance is measured from the last drawn point, not from the last input: the segment
// from 8 to 15 gives a point at 10.
TEST_F(FilterTest, AMissedOrEmptySegmentLeavesTheAnchor) {
  LinearInterpolator f;
  f.spacing.value = 10;
  Feed(f, {0, 0});
  for (engine::Vector2 p : {engine::Vector2(0, 0), engine::Vector2(3, 0), engine::Vector2(8, 0)}) {
    Feed(f, p);
    EXPECT_EQ(copier.copied, std::vector<float>{0}) << p.x;
    EXPECT_EQ(DrawnX(), std::vector<float>{0}) << p.x;
  }
  Feed(f, {15, 0});
  ExpectXs(copier.copied, {0, 10});
}

TEST_F(FilterTest, PointsAlongALongSegmentAreExactAndBounded) {
  LinearInterpolator f;
  f.spacing.value = 0.1f;
  Feed(f, {0, 0});
  // A million units at a spacing of 0.1 would ask for ten million points. The limit per segment
  // cuts that off, and the extra one in the count is the stroke's first point.
  Feed(f, {1e6f, 0});
  ASSERT_EQ(copier.copied.size(), 1u + LinearInterpolator::MAX_POINTS_PER_SEGMENT);
  // Point k sits at k times the spacing: each is placed from the segment's start, a running sum of
  // thousands of steps would have drifted by a tenth of a unit here.
  for (size_t k = 0; k < copier.copied.size(); ++k)
    EXPECT_NEAR(copier.copied[k], 0.1 * static_cast<double>(k), 1e-3) << k;
}

TEST_F(FilterTest, SpacingNotAboveZeroStopsTheChain) {
  LinearInterpolator f;
  f.spacing.value = 0;
  context->AddPoint({0, 0});
  engine::LogCapture log;
  EXPECT_FALSE(f.FilterBody(*context));
  EXPECT_TRUE(log.Contains("Spacing must be greater than 0 (setup on canvas)"));
  // In the Adjustable mode the value comes from the tool, so the 0 still stored in the filter no
  // longer matters.
  f.spacing.propertyType = BrushPropertyType::Adjustable;
  tool->spacing = 3;
  EXPECT_EQ(f.spacing.GetSpacingValue(*context), 3);
}

// From 350 to 10 degrees the midpoint is (350 + 10) / 2 = 180, the plain average, and not 0 as on
// the short way round.
TEST_F(FilterTest, RotationIsInterpolatedWithoutWrapping) {
  LinearInterpolator f;
  f.spacing.value = 5;
  Feed(f, {0, 0}, false, 350);
  std::vector<float> rotations;
  struct : FilterWithNextNode {
    std::vector<float>* out;
    bool FilterBody(BrushContext& c) override {
      for (PointNode* n = c.Points.First(); n; n = n->Next()) out->push_back(n->Value().Rotation);
      return true;
    }
  } probe;
  probe.out = &rotations;
  // Takes the copier's place, which is why the next point is added by hand: Feed would put the
  // copier back. The probe leaves statuses alone and just reads the rotations while the drawn list
  // is still filled.
  f.nextFilter = &probe;
  context->AddPoint({10, 0});
  context->BasePoints.Last()->Value().Rotation = 10;
  f.Apply(*context);
  EXPECT_EQ(rotations, (std::vector<float>{350, 180, 10}));  // the anchor, then t = 0.5 and 1
}

// --- spline interpolation ---

TEST_F(FilterTest, SplineWithTwoPointsWhileDownIsAllTemporary) {
  SplineInterpolator f;
  f.spacing.value = 3;
  Feed(f, {0, 0});
  Feed(f, {30, 0});
  EXPECT_TRUE(copier.copied.empty()) << "nothing final before the third point";
  // The curve is 30 long and the spacing 3, so there are at least ten preview points.
  EXPECT_GE(copier.previews, 10);
  EXPECT_TRUE(context->Points.Empty()) << "previews are gone after the finalizer";
  // The input points must outlive the previews, because the third one needs them to work out the
  // final curve.
  EXPECT_EQ(context->BasePoints.Count(), 2);
}

// Down and up in one input: with last set, a lone point is final at once and no preview comes
// first.
TEST_F(FilterTest, ASplineTapDrawsOneReadyPoint) {
  SplineInterpolator f;
  f.spacing.value = 3;
  Feed(f, {7, 7}, true);
  EXPECT_EQ(copier.copied, std::vector<float>{7});
  EXPECT_EQ(copier.previews, 0);
}

TEST_F(FilterTest, SplineCommitsTheSegmentBeforeTheNewestAndPreviewsTheNewest) {
  SplineInterpolator f;
  f.spacing.value = 3;
  Feed(f, {0, 0});
  Feed(f, {30, 0});
  Feed(f, {60, 30});
  ASSERT_FALSE(copier.copied.empty());
  EXPECT_NEAR(copier.copied.front(), 0, 1e-4f);
  EXPECT_NEAR(copier.copied.back(), 30, 3.0f) << "final up to the second-newest input point";
  const size_t committed = copier.copied.size();
  // Cleared so that the check after the next Feed counts only the previews of the segment from 60
  // to 90.
  copier.previews = 0;
  Feed(f, {90, 30});
  EXPECT_GT(copier.copied.size(), committed);
  EXPECT_GT(copier.previews, 0);
  // The tolerance is one spacing: the last copied point may stop up to 3 short of the input point,
  // and the rest is made up by the next segment.
  EXPECT_NEAR(copier.copied.back(), 60, 3.0f);
  // Four points were fed, but the list is trimmed to the three newest, so it does not grow with
  // the stroke.
  EXPECT_EQ(context->BasePoints.Count(), 3);
  ASSERT_EQ(context->Points.Count(), 1) << "the anchor";
  Feed(f, {120, 30}, true);
  EXPECT_NEAR(copier.copied.back(), 120, 3.0f) << "released: the newest segment is final too";
  // Spaced evenly along the curve: the x positions of the copied points only grow.
  for (size_t i = 1; i < copier.copied.size(); ++i) EXPECT_GT(copier.copied[i], copier.copied[i - 1]) << i;
}

// --- randomizers and binders ---

TEST_F(FilterTest, BindScaleToVelocity) {
  BindScaleToVelocity f;
  tool->scale = 2;
  struct Case {
    float velocity, scale;
  } cases[] = {{0, 2}, {500, 2}, {5250, 1.1f}, {10000, 0.2f}, {20000, 0.2f}};
  for (const auto& c : cases) {
    context->Reset();
    AddDrawn(PointStatus::ReadyToApply)->Value().Velocity = c.velocity;
    f.FilterBody(*context);
    EXPECT_NEAR(context->Points.Last()->Value().Scale, c.scale, 1e-5f) << c.velocity;
  }
}

TEST_F(FilterTest, JitterStaysWithinItsOffsetAndReplacesEarlierOffsets) {
  JitterPosition jitter;
  jitter.offset = 6;
  // A fixed seed makes the 500 draws repeat from run to run, so the lower limit on the farthest
  // one cannot fail by chance.
  engine::Random::InitState(11);
  float farthest = 0;
  for (int i = 0; i < 500; ++i) {
    context->Reset();
    // An offset of about 141 in length. Had the jitter been added to it instead of replacing it,
    // the limit of 6 would be broken at once.
    AddDrawn(PointStatus::ReadyToApply)->Value().Offset = {100, 100};
    jitter.FilterBody(*context);
    farthest = std::max(farthest, glm::length(context->Points.Last()->Value().Offset));
  }
  EXPECT_LE(farthest, 6.0f + 1e-4f);
  EXPECT_GT(farthest, 4.0f);
  MoveToRandomOffset move;
  move.radius = 1;
  context->Reset();
  AddDrawn(PointStatus::ReadyToApply)->Value().Offset = {100, 100};
  move.FilterBody(*context);
  EXPECT_NEAR(context->Points.Last()->Value().Offset.x, 100, 1.0f) << "added to the offset";
}

TEST_F(FilterTest, BindColorToScaleWritesTheChannel) {
  BindColorToScale f;
  struct Case {
    ChangeType type;
    float scale;
    // A pointer to member lets one loop check a different channel per case. Value is checked
    // through red: a point starts out white, so a value of 0.25 makes red 0.25 as well. The alpha
    // of 2 shows that the scale is written without a limit.
    float PointColor::*field;
    float expected;
  } cases[] = {{ChangeType::Alpha, 2, &PointColor::alpha, 2},
               {ChangeType::Red, 0.5f, &PointColor::r, 0.5f},
               {ChangeType::Value, 0.25f, &PointColor::r, 0.25f}};
  for (const auto& c : cases) {
    f.changeType = c.type;
    context->Reset();
    Point& p = AddDrawn(PointStatus::ReadyToApply)->Value();
    p.Scale = c.scale;
    f.FilterBody(*context);
    EXPECT_FLOAT_EQ(p.PointColor.*c.field, c.expected) << static_cast<int>(c.type);
  }
}

TEST_F(FilterTest, BindersCopyFromTheToolAndTheCanvas) {
  tool->color.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
  tool->scale = 0.5f;
  canvas->defaultBgColor = {0.9f, 0.8f, 0.7f, 1};
  // The binders below all write to this one point, so each check has to come before the next
  // binder overwrites the colour.
  Point& p = AddDrawn(PointStatus::ReadyToApply)->Value();
  BindColorToLineConfig().FilterBody(*context);
  EXPECT_EQ(p.PointColor, tool->color);
  BindScaleToLineConfig().FilterBody(*context);
  EXPECT_EQ(p.Scale, 0.5f);
  BindColorToDefaultCanvasColor().FilterBody(*context);
  EXPECT_FLOAT_EQ(p.PointColor.r, 0.9f);
  BindHueOffsetToVelocity hue;
  p.PointColor.SetH(0.95f);
  p.Velocity = 2000;
  hue.FilterBody(*context);
  // Hue is a circle from 0 to 1: the velocity adds 0.1 to 0.95, and 1.05 wraps round to 0.05.
  EXPECT_NEAR(p.PointColor.h, 0.05f, 1e-5f);
}

TEST_F(FilterTest, StrokeStartRandomizersActOnlyAtTheFirstPoint) {
  RandomClippingMaskOnBeginning mask;
  engine::Random::InitState(5);
  context->AddPoint({0, 0});
  context->IsFirstPointInLine = true;
  mask.FilterBody(*context);
  // Copied by value, because the next run changes the context's offset in place.
  const engine::Vector2 start = context->ClippingMaskOffset;
  EXPECT_GT(start.x + start.y, 0);
  context->AddPoint({1, 0});
  context->IsFirstPointInLine = false;
  // Lets one frame of 1/60 s pass. After the first point x stays fixed, while y drifts by 0.01 per
  // second, which is 0.01 / 60 for this frame.
  h.RunFrames(1);
  mask.FilterBody(*context);
  EXPECT_EQ(context->ClippingMaskOffset.x, start.x);
  EXPECT_NEAR(context->ClippingMaskOffset.y, start.y + 0.01f / 60, 1e-5f);
}

}  // namespace
}  // namespace tulvi::game::sketchbook
