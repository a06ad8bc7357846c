// Batches leave alone the pixels an opaque batch drawn later paints over: every frame must come out bit
// for bit as when each batch draws all of its pixels, and only exactly opaque draws may hide anything.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/render/raster/cover_buffer.h"
#include "engine/render/raster/draw_list_rasterizer.h"
#include "engine/render/raster/opaque_footprint.h"
#include "engine/render/raster/opaque_texels.h"
#include "engine/render/raster/textured_raster.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/render_fixture.h"

namespace tulvi::engine {
namespace {

// Size in pixels of the targets and cover buffers that the direct rasterizer tests use. Quad
// positions, expected cells and the noise target all build on it; the screen fixture further down
// opens its own 320 x 180 screen instead.
constexpr int W = 160, H = 120;
// The tint that leaves a texel as it is. The occluder cases below show how narrow this is: on a
// textured quad, one channel at 254 instead of 255 is enough to stop it from hiding anything.
constexpr Color32 OPAQUE_WHITE{255, 255, 255, 255};

// Restores the default occlusion settings after each test.
class OcclusionSettings {
 public:
  // Both settings are static on DrawListRasterizer, so they hold for every player until this
  // object goes out of scope.
  OcclusionSettings(bool enabled, float share) {
    DrawListRasterizer::SetOcclusion(enabled);
    DrawListRasterizer::SetOccluderShare(share);
  }
  // Writes fixed defaults, not the values found on entry, so these objects do not nest: once an
  // inner one ends, the outer one's share of 0 has become 0.25. A test that holds one must
  // therefore finish its own frames before it calls Play, which makes another.
  ~OcclusionSettings() {
    DrawListRasterizer::SetOcclusion(true);
    DrawListRasterizer::SetOccluderShare(0.25f);
  }
};

// A soft round dot: opaque inside, transparent outside, a ring of partial alpha between.
std::shared_ptr<Texture2D> Blob(int size, Color32 c, FilterMode filter) {
  auto t = std::make_shared<Texture2D>(size, size);
  t->filterMode = filter;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Offsets are taken from texel centres, hence the half. Alpha is the distance left to the
      // rim, clamped to one texel: for size 40, a centre 19 or less from the middle is fully
      // opaque, 19.5 gives half, and 20 or more gives zero.
      const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
      const float a = std::clamp(size / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      // Red and green vary with the position, so a texel fetched from the wrong column or row
      // shows up as a difference rather than as the same flat colour.
      t->SetPixel(x, y,
                  {static_cast<uint8_t>(c.r ^ (x * 7)), static_cast<uint8_t>(c.g ^ (y * 5)), c.b,
                   Color32::ToByte(a)});
    }
  t->Apply();
  return t;
}

// An image whose neighbouring texels differ and whose alpha is the same throughout. The channel
// sums may leave 0..255 and wrap in the cast: at x = 20 green is 200 - 260 = -60, stored as 196.
// The default alpha makes it wholly opaque; 254 gives the nearest thing that must not hide.
std::shared_ptr<Texture2D> Pattern(int w, int h, FilterMode filter, uint8_t alpha = 255) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->filterMode = filter;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel(x, y,
                  {static_cast<uint8_t>(x * 37 + y * 11), static_cast<uint8_t>(200 - x * 13),
                   static_cast<uint8_t>(y * 29), alpha});
  t->Apply();
  return t;
}

// A target full of noise, so that a pixel that should have been blended over shows its difference.
RenderTexturePtr NoisyTarget(uint32_t seed) {
  auto t = RenderTexture::CreateOrNull(W, H, "occlusion");
  t->Create();
  // The generator is seeded and the braces below evaluate their calls from left to right, so one
  // seed gives the same noise each time. Two plays can be compared only if both started from the
  // same seed.
  std::mt19937 rng(seed);
  for (Color32& p : t->pixels())
    p = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
         static_cast<uint8_t>(rng())};
  return t;
}

// A quad centred on (x, y), w x h pixels, turned by angle degrees; uv over [u0, u1] x [v0, v1].
void AddQuad(DrawList& list, const DrawState& state, Vector2 at, Vector2 size, float angle = 0,
             Color32 color = OPAQUE_WHITE, Vector4 uv = {0, 0, 1, 1}) {
  // Each corner is the centre plus its offset turned by the angle. At 90 degrees the offset (hx,
  // -hy) becomes (hy, hx). A negative width or height swaps the sides while the uv stays with its
  // corner, which mirrors the picture: width -30 puts u0 at x + 15.
  const float c = std::cos(glm::radians(angle)), s = std::sin(glm::radians(angle));
  auto corner = [&](float dx, float dy) { return Vector2{at.x + c * dx - s * dy, at.y + s * dx + c * dy}; };
  const float hx = size.x / 2, hy = size.y / 2;
  DrawVertex q[4] = {{corner(-hx, -hy), color, {uv.x, uv.y}},
                     {corner(hx, -hy), color, {uv.z, uv.y}},
                     {corner(hx, hy), color, {uv.z, uv.w}},
                     {corner(-hx, hy), color, {uv.x, uv.w}}};
  list.AddQuad(state, q);
}

// What one play leaves behind. The statistics are copied out because the player that made them
// ends with the call.
struct Played {
  RenderTexturePtr target;
  DrawListRasterizer::Stats stats;
};

// Plays a list once, with a new player on fresh noise, so nothing is carried over from an earlier
// play. Without a clear colour the noise stays under the list, and a pixel wrongly left out keeps
// it.
Played Play(const DrawList& list, bool occlusion, bool snapCopies, uint32_t seed,
            std::optional<Color32> clear = std::nullopt) {
  // With a share of 0 even small quads count as occluders; the 40 x 30 ones below are a sixteenth
  // of the target, less than the default share of 0.25. The object has to live until the play is
  // over.
  OcclusionSettings settings(occlusion, 0.0f);
  DrawListRasterizer player;
  Played out{NoisyTarget(seed), {}};
  player.Play(*out.target, list, Camera::PixelMap{}, Rect{0, 0, W, H}, snapCopies, clear);
  out.stats = player.LastPlay();
  return out;
}

// Counts pixels that differ in any channel, alpha included, with no tolerance. It walks the first
// texture's pixels, so the second must have at least as many.
int Differences(const Texture& a, const Texture& b) {
  int n = 0;
  for (size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] != b.pixels()[i];
  return n;
}

// A busy list: a backdrop, then dots and patterns upright, scaled, mirrored, turned, tinted, translucent,
// clipped, in every blend the screen uses, some untextured and some single triangles.
DrawList BusyList(uint32_t seed) {
  // The random values are drawn in a fixed order, so a seed always names the same list. Adding or
  // moving a call to rng changes all that follows it. Centres reach ten pixels past each side, so
  // that some quads hang over the edge of the target.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> x(-10, W + 10), y(-10, H + 10), unit(0, 1);
  // Dots with soft rims, opaque patterns, and one pattern of alpha 254 that looks opaque but must
  // not hide what is under it. The modulus that picks a texture in the loop has to match the
  // length of this array.
  const std::shared_ptr<const Texture> textures[] = {
      Blob(24, {200, 40, 90, 255}, FilterMode::Bilinear), Blob(33, {20, 140, 190, 255}, FilterMode::Point),
      Pattern(16, 12, FilterMode::Point), Pattern(20, 20, FilterMode::Bilinear),
      Pattern(8, 8, FilterMode::Bilinear, 254)};
  DrawList list;
  // The opaque backdrop covers the whole target one texel to a pixel, so the later draws have a
  // known picture beneath them and the backdrop itself can be hidden in part.
  AddQuad(list, {.texture = Pattern(W, H, FilterMode::Bilinear)}, {W / 2.0f, H / 2.0f}, {W, H});
  for (int i = 0; i < 120; ++i) {
    DrawState state{.texture = textures[rng() % 5]};
    // The periods of these choices have no common factor, so texture, blend and clip meet in
    // changing combinations. Where two blends fall on the same draw the later line wins: i = 109
    // matches both and ends as Multiply.
    if (i % 11 == 3) state.texture = nullptr;
    if (i % 13 == 5) state.blend = EDrawBlend::Additive;
    if (i % 17 == 7) state.blend = EDrawBlend::Multiply;
    // The clip runs from 20.5 to 110.5 across and from 10.25 to 80.75 up, so its edges cut through
    // pixels instead of running between them.
    if (i % 9 == 4) state.clip = Rect{20.5f, 10.25f, 90.0f, 70.5f};
    // The size also decides the centre below: an odd size gets half a pixel added so that its
    // edges fall on whole pixels. With width 33 and a centre at n + 0.5, the left edge is at n -
    // 16.
    const int w = state.texture ? state.texture->width() : 14,
              h = state.texture ? state.texture->height() : 9;
    // Whole pixels (copies), fractions, scales, mirrors and turns.
    Vector2 at{std::round(x(rng)) + (w % 2) * 0.5f, std::round(y(rng)) + (h % 2) * 0.5f};
    Vector2 size{static_cast<float>(w), static_cast<float>(h)};
    float angle = 0;
    // Remainders 0 and 5 change nothing and stay upright one-to-one copies on whole pixels. The
    // others are shifted by a fraction, scaled by 1.5 to 2.5, mirrored, or turned by a random
    // angle.
    switch (i % 6) {
      case 1:
        at += Vector2{0.3f, 0.6f};
        break;
      case 2:
        size *= 1.5f + unit(rng);
        break;
      case 3:
        size.x = -size.x;
        break;
      case 4:
        angle = 360 * unit(rng);
        break;
      default:
        break;
    }
    Color32 color = OPAQUE_WHITE;
    // Order matters in these lines. The coloured tint replaces the alpha too, so i = 36, which
    // first gets alpha 254, ends opaque with green at 200. The colour for untextured draws comes
    // last and keeps whatever alpha was chosen before it.
    if (i % 4 == 1) color.a = 178;
    if (i % 10 == 6) color.a = 254;
    if (i % 14 == 8) color = {255, 200, 255, 255};
    if (!state.texture) color = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), 90, color.a};
    // Every fifteenth draw is a lone triangle instead of a quad. It keeps the state and colour
    // chosen above but ignores size and angle; i = 25 is an untextured one.
    if (i % 15 == 10) {
      const DrawVertex tri[3] = {
          {at, color, {0, 0}}, {at + Vector2{30, 4}, color, {1, 0}}, {at + Vector2{8, 25}, color, {0.5f, 1}}};
      const int indices[3] = {0, 1, 2};
      list.AddTriangles(state, tri, indices);
      continue;
    }
    AddQuad(list, state, at, size, angle, color);
  }
  return list;
}

// The same list is played over the same noise with occlusion off and on, and no pixel may differ.
// The lower bound on occluders keeps the test from passing because nothing was hidden, and the
// equal batch counts state that occlusion leaves out pixels, not batches.
TEST(OcclusionPixelsTest, BusyListsComeOutAsWhenEveryBatchDrawsEverything) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    const DrawList list = BusyList(seed);
    for (bool snap : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (snap ? " snapped" : ""));
      const Played plain = Play(list, false, snap, seed);
      const Played covered = Play(list, true, snap, seed);
      EXPECT_EQ(Differences(*plain.target, *covered.target), 0);
      EXPECT_GT(covered.stats.occluders, 10);
      EXPECT_EQ(plain.stats.occluders, 0);
      EXPECT_EQ(covered.stats.batches, plain.stats.batches);
    }
  }
}

// The clear may skip pixels that an opaque batch will paint, so a pixel skipped without being
// painted keeps its noise and counts as a difference. With an empty list nothing paints, and the
// clear has to reach the whole target.
TEST(OcclusionPixelsTest, ClearsLeaveOutWhatOpaqueBatchesPaintAndNothingElse) {
  const DrawList list = BusyList(9);
  const Played plain = Play(list, false, true, 9, Color32{10, 20, 30, 255});
  const Played covered = Play(list, true, true, 9, Color32{10, 20, 30, 255});
  EXPECT_EQ(Differences(*plain.target, *covered.target), 0);
  // An empty list still clears.
  const Played cleared = Play(DrawList{}, true, true, 9, Color32{10, 20, 30, 255});
  for (const Color32& p : cleared.target->pixels()) ASSERT_EQ(p, (Color32{10, 20, 30, 255}));
}

// One candidate occluder and what is expected of it, with and without snapping. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct OccluderCase {
  const char* name;
  std::shared_ptr<const Texture> texture;  // null: one colour
  EDrawBlend blend;
  // The centre and size in pixels, as AddQuad takes them; a negative width mirrors the quad.
  Vector2 at, size;
  float angle;
  Color32 color;
  bool hides;
  bool hidesSnapped;  // once upright whole-texel quads get whole-pixel edges (the screen)
};

class OccluderCases : public ::testing::TestWithParam<OccluderCase> {};

// Noise drawn translucent over the whole target, then one candidate occluder on top.
TEST_P(OccluderCases, HidesOnlyWhatItPaintsExactly) {
  // The first quad is tinted with alpha 140, so it can never be an occluder itself and the
  // expected count is exactly 0 or 1. It also mixes with the noise, so leaving it out under a
  // candidate that does not fully cover a pixel changes that pixel.
  const OccluderCase& c = GetParam();
  DrawList list;
  AddQuad(list, {.texture = Pattern(W, H, FilterMode::Bilinear)}, {W / 2.0f, H / 2.0f}, {W, H}, 0,
          {255, 255, 255, 140});
  AddQuad(list, {.texture = c.texture, .blend = c.blend}, c.at, c.size, c.angle, c.color);
  for (bool snap : {false, true}) {
    const Played plain = Play(list, false, snap, 5);
    const Played covered = Play(list, true, snap, 5);
    EXPECT_EQ(Differences(*plain.target, *covered.target), 0) << (snap ? "snapped" : "");
    EXPECT_EQ(covered.stats.occluders, (snap ? c.hidesSnapped : c.hides) ? 1 : 0) << (snap ? "snapped" : "");
  }
}

// The middle of the target. A 40 x 30 quad centred here covers x from 60 to 100 and y from 45 to
// 75, all on whole pixels, which makes it an exact copy of a texture of that size.
const Vector2 CENTRE{80, 60};
// One case in two lines: what is drawn, then where and what it must do.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Occluders, OccluderCases,
    ::testing::Values(
        OccluderCase{"PointCopy", Pattern(40, 30, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, true, true},
        OccluderCase{"BilinearCopy", Pattern(40, 30, FilterMode::Bilinear), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, true, true},
        OccluderCase{"BilinearDot", Blob(40, {90, 90, 90, 255}, FilterMode::Bilinear), EDrawBlend::Alpha,
            CENTRE, {40, 40}, 0, OPAQUE_WHITE, true, true},
        OccluderCase{"PointScaled", Pattern(10, 10, FilterMode::Point), EDrawBlend::Alpha,
            {80.3f, 60.1f}, {47, 33}, 0, OPAQUE_WHITE, true, true},
        OccluderCase{"PointMirrored", Pattern(20, 20, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {-30, 25}, 0, OPAQUE_WHITE, true, true},
        OccluderCase{"OneColour", nullptr, EDrawBlend::Alpha,
            {70.4f, 50.2f}, {55.5f, 31.3f}, 30, {30, 200, 100, 255}, true, true},
        // A one-to-one filtered copy half a pixel off its texel centres hides nothing unless snapped to whole
        // pixels.
        OccluderCase{"BilinearHalfPixel", Pattern(40, 30, FilterMode::Bilinear), EDrawBlend::Alpha,
            {80.5f, 60}, {40, 30}, 0, OPAQUE_WHITE, false, true},
        // Filtered pixels whose four texels are opaque are opaque.
        OccluderCase{"BilinearScaled", Pattern(20, 20, FilterMode::Bilinear), EDrawBlend::Alpha,
            CENTRE, {50, 50}, 0, OPAQUE_WHITE, true, true},
        OccluderCase{"BilinearMinified", Pattern(40, 40, FilterMode::Bilinear), EDrawBlend::Alpha,
            {80.3f, 60.6f}, {25, 23}, 0, OPAQUE_WHITE, true, true},
        OccluderCase{"BilinearTurned", Pattern(30, 30, FilterMode::Bilinear), EDrawBlend::Alpha,
            CENTRE, {30, 30}, 25, OPAQUE_WHITE, true, true},
        OccluderCase{"BilinearDotTurnedAndScaled", Blob(40, {90, 90, 90, 255}, FilterMode::Bilinear),
            EDrawBlend::Alpha, {80.2f, 59.7f}, {57, 49}, -33, OPAQUE_WHITE, true, true},
        OccluderCase{"BilinearMirroredAndTurned", Pattern(20, 16, FilterMode::Bilinear), EDrawBlend::Alpha,
            CENTRE, {-45, 37}, 71, OPAQUE_WHITE, true, true},
        OccluderCase{"BilinearTurnedAlmostOpaqueTint", Pattern(30, 30, FilterMode::Bilinear),
            EDrawBlend::Alpha, CENTRE, {30, 30}, 25, {255, 255, 255, 254}, false, false},
        OccluderCase{"BilinearTurnedColouredTint", Pattern(30, 30, FilterMode::Bilinear), EDrawBlend::Alpha,
            CENTRE, {30, 30}, 25, {254, 255, 255, 255}, false, false},
        OccluderCase{"BilinearTurnedAlmostOpaqueTexels", Pattern(30, 30, FilterMode::Bilinear, 254),
            EDrawBlend::Alpha, CENTRE, {30, 30}, 25, OPAQUE_WHITE, false, false},
        OccluderCase{"BilinearScaledAdditive", Pattern(20, 20, FilterMode::Bilinear), EDrawBlend::Additive,
            CENTRE, {50, 50}, 0, OPAQUE_WHITE, false, false},
        OccluderCase{"PointTurned", Pattern(30, 30, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {30, 30}, 25, OPAQUE_WHITE, false, false},
        OccluderCase{"AlmostOpaqueTint", Pattern(40, 30, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, {255, 255, 255, 254}, false, false},
        OccluderCase{"ColouredTint", Pattern(40, 30, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, {255, 254, 255, 255}, false, false},
        OccluderCase{"AlmostOpaqueTexels", Pattern(40, 30, FilterMode::Point, 254), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, false, false},
        OccluderCase{"Additive", Pattern(40, 30, FilterMode::Point), EDrawBlend::Additive,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, false, false},
        OccluderCase{"Multiply", Pattern(40, 30, FilterMode::Point), EDrawBlend::Multiply,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, false, false},
        OccluderCase{"AlmostOpaqueColour", nullptr, EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, {30, 200, 100, 254}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The footprint of a turned and of a scaled filtered quad holds only pixels that come out the same over
// black and over white, and most of them.
TEST(OcclusionPixelsTest, FilteredFootprintsHoldMostOfTheirOpaquePixels) {
  // Two things are tested: no covered pixel may let the background through, and the cover must not
  // be needlessly small. The first is asserted pixel by pixel, the second by the share at the end.
  OcclusionSettings settings(true, 0.0f);
  for (float angle : {0.0f, 25.0f, 90.0f, 151.0f}) {
    SCOPED_TRACE(testing::Message() << "angle " << angle);
    DrawList list;
    AddQuad(list, {.texture = Pattern(30, 24, FilterMode::Bilinear)}, {80.3f, 60.1f}, {71, 53}, angle);
    // Draws the quad over a flat background with occlusion off, so the picture does not depend on
    // the footprint under test. Occlusion goes back on afterwards, because Prepare below has to
    // build a cover; the share of 0 is left alone.
    auto over = [&](Color32 under) {
      auto t = RenderTexture::CreateOrNull(W, H, "under");
      t->Create();
      std::fill(t->pixels().begin(), t->pixels().end(), under);
      DrawListRasterizer::SetOcclusion(false);
      DrawListRasterizer().Play(*t, list, Camera::PixelMap{}, Rect{0, 0, W, H}, false);
      DrawListRasterizer::SetOcclusion(true);
      return t;
    };
    // A pixel that comes out equal over both backgrounds takes nothing from them and is therefore
    // opaque. Pixels outside the quad keep their background and so count as different.
    const auto black = over({0, 0, 0, 0}), white = over({255, 255, 255, 255});
    DrawListRasterizer player;
    auto target = NoisyTarget(3);
    // Prepare is enough here, since the test reads the cover and not the target's pixels.
    player.Prepare(*target, list, Camera::PixelMap{}, Rect{0, 0, W, H}, false);
    int opaque = 0, covered = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // A cell of 0 means that no opaque draw covers the pixel; any other value is the number of
        // the draw that does.
        const bool same = black->row(y)[x] == white->row(y)[x];
        const bool inCover = player.Cover().Cell(x, y) != 0;
        opaque += same;
        covered += inCover;
        ASSERT_TRUE(same || !inCover) << x << ", " << y;
      }
    // The quad's area is 71 x 53 = 3763 pixels, so 2500 is a loose floor. It stops the percentage
    // below from being met by a nearly empty picture: with 3000 opaque pixels, more than 2550 must
    // be covered.
    EXPECT_GT(opaque, 2500);
    EXPECT_GT(covered, opaque * 85 / 100) << covered << " of " << opaque;
  }
}

TEST(OcclusionPixelsTest, ATexelShortOfOpaqueIsNotCovered) {
  // One texel falls a single step short of opaque. The summary is built from the texture after
  // this change, so it sees it.
  auto t = Pattern(12, 10, FilterMode::Point);
  t->SetPixel(5, 4, {1, 2, 3, 254});
  t->Apply();
  OpaqueTexels texels(*t);
  CoverBuffer cover;
  cover.Reset(W, H);
  OpaquePolygon p;
  p.texels = &texels;
  // Twelve by ten pixels for a texture of twelve by ten texels, so texel (5, 4) lands on pixel
  // (25, 34). In that row five opaque texels lie to its left and six to its right; the footprint
  // keeps the six. The row above has no gap and is covered from end to end.
  const Vector2 corners[4] = {{20, 30}, {32, 30}, {32, 40}, {20, 40}};
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::copy(corners, corners + 4, p.corners);
  std::copy(uv, uv + 4, p.uv);
  // The cells take the draw number passed here, 3. The right and top edges are exclusive: x = 32
  // and x = 19 both lie outside the quad and stay 0.
  EXPECT_TRUE(OpaqueFootprint::Fill(cover, 3, p, {0, 0, W, H}));
  EXPECT_EQ(cover.Cell(25, 34), 0);  // the texel of alpha 254
  EXPECT_EQ(cover.Cell(24, 34), 0);  // the longest run of its row is to its right
  EXPECT_EQ(cover.Cell(28, 34), 3);
  EXPECT_EQ(cover.Cell(25, 35), 3);
  EXPECT_EQ(cover.Cell(20, 30), 3);
  EXPECT_EQ(cover.Cell(31, 39), 3);
  EXPECT_EQ(cover.Cell(32, 39), 0);
  EXPECT_EQ(cover.Cell(19, 35), 0);
}

TEST(OcclusionPixelsTest, CoverSpansKeepTheLastDrawOverEachPixel) {
  CoverBuffer cover;
  cover.Reset(40, 2);
  // Arguments are the row, the first and last pixel, both included, and the draw number. Draw 2
  // takes 5..9 and then 10..12 out of draw 1; draw 4 then takes 8..31, which covers the rest of
  // draws 1 and 2 from there, the empty pixels 20..29 and the first two pixels of draw 3. What is
  // left is 0..4, 5..7, 8..31 and 32..39.
  cover.Fill(0, 0, 19, 1);
  cover.Fill(0, 5, 9, 2);
  cover.Fill(0, 10, 12, 2);  // joins the span before, of the same draw
  cover.Fill(0, 30, 50, 3);  // clipped to the row
  cover.Fill(0, 8, 31, 4);
  const std::vector<CoverSpan>& row = cover.Row(0);
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[0].x1, 4);
  EXPECT_EQ(row[1].x0, 5);
  EXPECT_EQ(row[1].x1, 7);
  EXPECT_EQ(row[1].number, 2);
  EXPECT_EQ(row[2].x0, 8);
  EXPECT_EQ(row[2].x1, 31);
  EXPECT_EQ(row[2].number, 4);
  EXPECT_EQ(row[3].x0, 32);
  EXPECT_EQ(row[3].x1, 39);
  EXPECT_EQ(row[3].number, 3);
  // Filling one row leaves the other untouched.
  EXPECT_EQ(cover.Cell(0, 1), 0);
  // A reset to the same size must still drop the spans and the last draw number, or a frame would
  // be hidden by the one before it.
  cover.Reset(40, 2);
  EXPECT_TRUE(cover.Row(0).empty());
  EXPECT_EQ(cover.Last(), 0);
}

// A texture of one texel value.
std::shared_ptr<Texture2D> Plain(int w, int h, Color32 value, FilterMode filter) {
  // With a single value throughout, a quad can be filled as one colour instead of being read texel
  // by texel; the tests below compare the two.
  auto t = std::make_shared<Texture2D>(w, h, value);
  t->filterMode = filter;
  t->Apply();
  return t;
}

// One quad and the part of its texture it shows. There is no expected result to fill in, since
// each case is checked against its own texel-by-texel drawing.
struct FillCase {
  const char* name;
  std::shared_ptr<const Texture> texture;
  EDrawBlend blend;
  Vector2 at, size;
  float angle;
  Color32 color;
  Vector4 uv;
};

class FillCases : public ::testing::TestWithParam<FillCase> {};

// Noise drawn translucent over the whole target, then a quad of one texel value on top: drawn as one
// colour or texel by texel, the pixels are the same, with and without occlusion.
TEST_P(FillCases, OneValueQuadsComeOutAsTheirTexelsDrawnOneByOne) {
  const FillCase& c = GetParam();
  DrawList list;
  AddQuad(list, {.texture = Pattern(W, H, FilterMode::Bilinear)}, {W / 2.0f, H / 2.0f}, {W, H}, 0,
          {255, 255, 255, 140});
  DrawState state{.texture = c.texture, .blend = c.blend};
  // The clip is chosen by the case's name because FillCase has no field for it, so renaming that
  // case would silently drop it. The clip spans 70.5..120.5 by 40.25..70.75 and cuts the quad's
  // left and top sides in mid-pixel.
  if (std::string(c.name) == "Clipped") state.clip = Rect{70.5f, 40.25f, 50.0f, 30.5f};
  AddQuad(list, state, c.at, c.size, c.angle, c.color, c.uv);
  for (bool occlusion : {false, true}) {
    for (bool snap : {false, true}) {
      SCOPED_TRACE(testing::Message() << (snap ? "snapped" : "") << (occlusion ? " occluding" : ""));
      // The switch is static, like the occlusion settings. The reference is drawn with it off and
      // the tested picture with it on, and the loop ends with it on for the tests that follow.
      TexturedRaster::SetTexelSummaries(false);
      const Played drawn = Play(list, occlusion, snap, 5);
      TexturedRaster::SetTexelSummaries(true);
      const Played filled = Play(list, occlusion, snap, 5);
      EXPECT_EQ(Differences(*drawn.target, *filled.target), 0);
    }
  }
}

// Opaque, with a different value in each colour channel, so that swapped channels would show.
constexpr Color32 CREAM{250, 240, 200, 255};
// The uv range of a full texture, as u0, v0, u1, v1.
const Vector4 WHOLE{0, 0, 1, 1};
// One case in two lines: what is drawn, then where and what it must do.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Quads, FillCases,
    ::testing::Values(
        FillCase{"PointCopy", Plain(40, 30, CREAM, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, WHOLE},
        FillCase{"BilinearCopy", Plain(40, 30, CREAM, FilterMode::Bilinear), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, WHOLE},
        FillCase{"HalfPixelOff", Plain(40, 30, CREAM, FilterMode::Bilinear), EDrawBlend::Alpha,
            {80.5f, 60.25f}, {40, 30}, 0, OPAQUE_WHITE, WHOLE},
        FillCase{"Clipped", Plain(40, 30, CREAM, FilterMode::Bilinear), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, WHOLE},
        FillCase{"PastTheTarget", Plain(60, 50, CREAM, FilterMode::Point), EDrawBlend::Alpha,
            {150, 110}, {60, 50}, 0, OPAQUE_WHITE, WHOLE},
        FillCase{"PartOfTheTexture", Plain(40, 30, CREAM, FilterMode::Bilinear), EDrawBlend::Alpha,
            CENTRE, {20, 15}, 0, OPAQUE_WHITE, {0.25f, 0.2f, 0.75f, 0.7f}},
        // Scaled, turned, tinted, translucent, of two values, other blends.
        FillCase{"Scaled", Plain(20, 15, CREAM, FilterMode::Bilinear), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, WHOLE},
        FillCase{"PointScaled", Plain(20, 15, CREAM, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, WHOLE},
        FillCase{"Mirrored", Plain(40, 30, CREAM, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {-40, 30}, 0, OPAQUE_WHITE, WHOLE},
        FillCase{"Turned", Plain(40, 30, CREAM, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 20, OPAQUE_WHITE, WHOLE},
        FillCase{"QuarterTurn", Plain(40, 40, CREAM, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {40, 40}, 90, OPAQUE_WHITE, WHOLE},
        FillCase{"AlmostOpaqueTint", Plain(40, 30, CREAM, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, {255, 255, 255, 254}, WHOLE},
        FillCase{"ColouredTint", Plain(40, 30, CREAM, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, {255, 254, 255, 255}, WHOLE},
        FillCase{"TranslucentTexels", Plain(40, 30, {250, 240, 200, 230}, FilterMode::Point),
            EDrawBlend::Alpha, CENTRE, {40, 30}, 0, OPAQUE_WHITE, WHOLE},
        FillCase{"TwoValues", Pattern(40, 30, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, WHOLE},
        FillCase{"Additive", Plain(40, 30, CREAM, FilterMode::Point), EDrawBlend::Additive,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, WHOLE},
        FillCase{"Multiply", Plain(40, 30, CREAM, FilterMode::Point), EDrawBlend::Multiply,
            CENTRE, {40, 30}, 0, OPAQUE_WHITE, WHOLE},
        FillCase{"OneTexelWide", Plain(1, 30, CREAM, FilterMode::Point), EDrawBlend::Alpha,
            CENTRE, {1, 30}, 0, OPAQUE_WHITE, WHOLE}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Texels changed without Apply are drawn as they are on the next frame of the same player.
TEST(OcclusionPixelsTest, AOneValueQuadFollowsTheTexelsAsTheyAre) {
  // The first frame lets the player meet the panel while it has one value. The same player then
  // draws it after one texel has changed; a remembered single colour would paint pixel (63, 49)
  // cream instead of {1, 2, 3}.
  OcclusionSettings settings(true, 0.0f);
  auto panel = Plain(40, 30, CREAM, FilterMode::Point);
  DrawList list;
  AddQuad(list, {.texture = panel}, CENTRE, {40, 30});
  DrawListRasterizer player;
  auto first = NoisyTarget(5);
  player.Play(*first, list, Camera::PixelMap{}, Rect{0, 0, W, H}, true, std::nullopt);
  panel->SetPixel(3, 4, {1, 2, 3, 255});  // no Apply
  auto second = NoisyTarget(6);
  player.Play(*second, list, Camera::PixelMap{}, Rect{0, 0, W, H}, true, std::nullopt);
  // The reference reads each texel, without occlusion, over the same noise as the second frame.
  // Play resets the occluder share when it returns, which does no harm here because the player has
  // already drawn.
  TexturedRaster::SetTexelSummaries(false);
  const Played reference = Play(list, false, true, 6);
  TexturedRaster::SetTexelSummaries(true);
  EXPECT_EQ(Differences(*second, *reference.target), 0);
}

// The CPU draws texels as they are, applied or not: a panel made see-through without Apply must stop
// hiding what lies under it on the next frame of the same player.
TEST(OcclusionPixelsTest, TexelsChangedWithoutApplyStopHidingOnTheNextFrame) {
  OcclusionSettings settings(true, 0.0f);
  auto panel = Pattern(40, 30, FilterMode::Point);
  DrawList list;
  // The dot lies wholly under the panel, so it is hidden on the first frame. If the panel's old
  // opacity were kept for the second, the dot would still be left out and the noise would show
  // where the reference has the dot.
  AddQuad(list, {.texture = Blob(24, {200, 40, 90, 255}, FilterMode::Point)}, CENTRE, {24, 24});
  AddQuad(list, {.texture = panel}, CENTRE, {40, 30});
  DrawListRasterizer player;
  auto first = NoisyTarget(5);
  player.Play(*first, list, Camera::PixelMap{}, Rect{0, 0, W, H}, true, std::nullopt);
  // The list holds the same texture object, so the change reaches the next play without rebuilding
  // the list.
  for (Color32& texel : panel->pixels()) texel.a = 0;  // no Apply
  auto second = NoisyTarget(6);
  player.Play(*second, list, Camera::PixelMap{}, Rect{0, 0, W, H}, true, std::nullopt);
  const Played reference = Play(list, false, true, 6);
  EXPECT_EQ(Differences(*second, *reference.target), 0);
}

TEST(OcclusionPixelsTest, RowsAreCutOnlyAtWholeGroupsFromTheirStart) {
  CoverBuffer cover;
  cover.Reset(100, 1);
  cover.Fill(0, 13, 40, 5);  // hides pixels 10..37 of a row from x = 3
  cover.Fill(0, 60, 99, 6);
  // The pixels are never drawn to. Their addresses tell the cover which x a row starts at: data()
  // + 3 means x = 3.
  std::vector<Color32> pixels(100);
  // The cover as draw 2 sees it. Spans with a higher number belong to later draws and hide it,
  // here both 5 and 6.
  const RasterCover c = cover.For(2, pixels.data());
  RasterCover::Parts parts(&c, pixels.data() + 3, 90);
  std::vector<std::pair<int, int>> got;
  // Next gives the parts still to be drawn, as offsets from the row's start and lengths, and
  // returns false when none is left.
  int first, length;
  while (parts.Next(first, length)) got.emplace_back(first, length);
  // Groups of eight from pixel 3: [16, 32) lies inside the first hidden run; the second starts at 57
  // (x = 60), so the groups from 64 on, the short last one too.
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 16}, {32, 32}}));
  // A later draw sees everything; so does a row without a cover.
  const RasterCover late = cover.For(6, pixels.data());
  // Draw 6 is not hidden by its own span, nor by that of the earlier draw 5, so the row comes back
  // whole as a single part.
  RasterCover::Parts all(&late, pixels.data() + 3, 90);
  ASSERT_TRUE(all.Next(first, length));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(length, 90);
  EXPECT_FALSE(all.Next(first, length));
  RasterCover::Parts none(nullptr, pixels.data(), 7);
  ASSERT_TRUE(none.Next(first, length));
  EXPECT_EQ(length, 7);
}

// Shows a texture over 0.6 x 0.45 world units at its object's position.
class TextureQuad : public Renderer {
 public:
  // Set by the test after the component is added, and shared with whoever draws into it, here the
  // capture camera's target.
  std::shared_ptr<const Texture> texture;
  // The quad is built anew from the object's position on each call and does not depend on the
  // view. Its proportions are 4:3, those of the 64 x 48 camera texture it shows.
  void Submit(DrawList& list, const RenderView&) override {
    const Vector3 p = GetTransform()->Position();
    DrawVertex q[4] = {{{p.x - 0.3f, p.y - 0.225f}, OPAQUE_WHITE, {0, 0}},
                       {{p.x + 0.3f, p.y - 0.225f}, OPAQUE_WHITE, {1, 0}},
                       {{p.x + 0.3f, p.y + 0.225f}, OPAQUE_WHITE, {1, 1}},
                       {{p.x - 0.3f, p.y + 0.225f}, OPAQUE_WHITE, {0, 1}}};
    list.AddQuad({.texture = texture}, q);
  }
};

// The same through the screen: sprites sorted into layers, a turned and translucent crowd, a camera
// texture shown on a sprite, UI panels and dots clipped by a scroll mask.
class OcclusionScreenTest : public test::RenderFixture {
 protected:
  void SetUp() override {
    // Open comes first because the camera used on the next line is the fixture's. With 180 rows
    // over 1.8 world units a texel of a sprite falls on one pixel, so the backdrop fills the
    // screen exactly.
    Open({320, 180});
    camera->orthographicSize = 0.9f;
    camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    auto backdrop = GameObject::Create("backdrop")->AddComponent<SpriteRenderer>();
    backdrop->SetSprite(Sprite::Create(Pattern(320, 180, FilterMode::Bilinear)));
    backdrop->SetSortingOrder(-10);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-1.7f, 1.7f), y(-1, 1), angle(0, 360);
    std::vector<SpritePtr> sprites;
    // Dots of 12, 21, 30, 39, 48 and 57 pixels; the first and fourth are read as points, the
    // others filtered.
    for (int i = 0; i < 6; ++i)
      sprites.push_back(Sprite::Create(Blob(12 + i * 9, {static_cast<uint8_t>(40 * i), 180, 90, 255},
                                            i % 3 ? FilterMode::Bilinear : FilterMode::Point)));
    // The different periods mix turned, enlarged, translucent and plain sprites over five sorting
    // orders. The second alpha replaces the first: i = 11 is odd and also 2 modulo 9, so it ends
    // at 0.999. That is 254.745 of 255, right at the border between opaque and not.
    for (int i = 0; i < 80; ++i) {
      GameObject* go = GameObject::Create("sprite");
      go->GetTransform()->SetPosition({x(rng), y(rng), 0});
      if (i % 4 == 0) go->GetTransform()->SetEulerAngles({0, 0, angle(rng)});
      if (i % 7 == 3) go->GetTransform()->SetLocalScale({1.5f, 1.5f, 1});
      auto* r = go->AddComponent<SpriteRenderer>();
      r->SetSprite(sprites[static_cast<size_t>(i) % sprites.size()]);
      r->SetSortingOrder(i % 5);
      if (i % 2) r->SetAlpha(0.7f);
      if (i % 9 == 2) r->SetAlpha(0.999f);
    }
    // A second camera drawing into a texture that a sprite shows.
    auto texture = RenderTexture::CreateOrNull(64, 48, "camera texture");
    // This camera looks at the same world with a smaller view and a white background, so the frame
    // also holds a pass that goes to a texture.
    GameObject* capture = GameObject::Create("capture camera");
    capture->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = capture->AddComponent<Camera>();
    cam->orthographicSize = 0.6f;
    cam->backgroundColor = {1, 1, 1, 1};
    cam->SetTargetTexture(texture);
    GameObject* shown = GameObject::Create("shown");
    shown->GetTransform()->SetPosition({0.8f, 0.4f, 0});
    shown->AddComponent<TextureQuad>()->texture = texture;

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    UISystem::UpdateCanvases();
    // Objects placed under this one are cut by its mask. The loop below hangs the odd ones here
    // and the even ones directly on the canvas, so clipped and unclipped batches both occur.
    GameObject* scroll = GameObject::Create("scroll", canvasObject->GetTransform());
    auto* scrollRect = scroll->AddComponent<RectTransform>();
    scrollRect->SetSizeDelta({150, 70});
    scrollRect->SetAnchoredPosition({-40, 20});
    scroll->AddComponent<RectMask2D>();
    SpritePtr panel = Sprite::Create(std::make_shared<Texture2D>(32, 32, Color32{255, 250, 230, 255}));
    // Every third object is an opaque panel of 60 x 42 reference pixels, the others are dots of 24
    // x 24. The products modulo 300 and 160 scatter them without random numbers: i = 7 lands at
    // (-121, -79).
    for (int i = 0; i < 24; ++i) {
      GameObject* go =
          GameObject::Create("ui", i % 2 ? scroll->GetTransform() : canvasObject->GetTransform());
      auto* rt = go->AddComponent<RectTransform>();
      const float w = i % 3 == 0 ? 60.0f : 24.0f;
      rt->SetSizeDelta({w, w * 0.5f + 12});
      rt->SetAnchoredPosition(
          {static_cast<float>((i * 47) % 300) - 150, static_cast<float>((i * 23) % 160) - 80});
      go->AddComponent<Image>()->SetSprite(i % 3 == 0 ? panel
                                                      : sprites[static_cast<size_t>(i) % sprites.size()]);
    }
    canvas = canvasObject->GetTransform();
    harness.RunFrames(1);
  }

  // Draws the scene as it stands, without running a frame, so two calls differ only in their
  // settings. The occluder count is overwritten each time and must be checked before the next
  // call. The result may be null, which the tests assert against.
  Texture2DPtr Frame(bool occlusion, float share) {
    OcclusionSettings settings(occlusion, share);
    screen->DrawFrame();
    occluders = screen->LastFrame().occluders;
    return screen->ReadPixels();
  }

  // Occluders counted in the latest call to Frame.
  int occluders = 0;
  // The overlay canvas, for tests that add to it. The pointer does not own it and is set at the
  // end of SetUp.
  Transform* canvas = nullptr;
};

TEST_F(OcclusionScreenTest, BusyFramesComeOutAsWhenEveryBatchDrawsEverything) {
  // One picture without occlusion serves as the reference for both shares. At 0.25 some large
  // occluder must be found; at 0 the small sprites count too, so more than ten are expected.
  const Texture2DPtr plain = Frame(false, 0.25f);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(occluders, 0);
  for (float share : {0.25f, 0.0f}) {
    const Texture2DPtr covered = Frame(true, share);
    ASSERT_NE(covered, nullptr);
    EXPECT_EQ(Differences(*plain, *covered), 0) << "share " << share;
    EXPECT_GT(occluders, share > 0 ? 0 : 10) << "share " << share;
  }
}

// A large opaque panel on the overlay canvas hides the world's pixels under it (drawn before it).
TEST_F(OcclusionScreenTest, AnOpaqueOverlayPanelHidesTheWorldUnderItWithTheSamePixels) {
  // The panel takes up 250 x 140 of 320 x 180 pixels, about 61 percent, well above the share of
  // 0.25 used here. Another frame is run after adding it, before the two pictures are drawn.
  GameObject* go = GameObject::Create("panel", canvas);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta({1000, 560});  // reference pixels: 250 x 140 of the 320 x 180 screen
  rt->SetAnchoredPosition({50, -30});
  go->AddComponent<Image>()->SetSprite(Sprite::Create(Pattern(14, 9, FilterMode::Point)));
  harness.RunFrames(1);
  const Texture2DPtr plain = Frame(false, 0.25f);
  ASSERT_NE(plain, nullptr);
  const Texture2DPtr covered = Frame(true, 0.25f);
  ASSERT_NE(covered, nullptr);
  EXPECT_EQ(Differences(*plain, *covered), 0);
  EXPECT_GE(occluders, 2);  // the backdrop and the panel
}

}  // namespace
}  // namespace tulvi::engine
