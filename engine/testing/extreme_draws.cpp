/*
 * Turns a string of bytes into at most six draws on one small target and reports how many pixels
 * changed and whether the border around the view stayed untouched. Run marks every pixel, then
 * passes a single byte cursor to the mesh path or the draw list path, so each choice depends on
 * how many bytes earlier choices used up. Textures, materials, the player, the scratch mesh and
 * the target are built once and kept between runs, so two runs must not overlap.
 */
#include "engine/testing/extreme_draws.h"

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/builtin_shaders.h"
#include "engine/render/draw_list.h"
#include "engine/render/raster/draw_list_rasterizer.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader_program.h"

namespace tulvi::engine::testing {
namespace {

constexpr int WIDTH = 24, HEIGHT = 20;
// A pixel still equal to this counts as untouched, even if a draw happened to write exactly this
// colour.
constexpr Color32 MARK{1, 2, 3, 4};
const Rect VIEW{3, 2, 18, 15};  // whole pixels: the border around it must stay marked

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float EXTREMES[] = {0.0f,     -0.0f,     1e-30f,   -1e-30f,  0.5f,    -0.5f,   1e6f,     -1e6f,
                              16000.0f, -16000.0f, 32767.5f, 65536.5f, 0x1p24f, 0x1p31f, -0x1p31f, 1e30f,
                              -1e30f,   3.4e38f,   -3.4e38f, INF,      -INF,    NAN,     1e-45f,   4e6f};
// Must stay at or below 122: Value gives extremes the picks from 128 up, and a longer table would
// run into the picks from 250 that mean raw bits.
constexpr int EXTREME_COUNT = static_cast<int>(std::size(EXTREMES));

// Values taken from the bytes: an ordinary one in [lo, hi] half the time, else an extreme or any float.
class Bytes {
 public:
  explicit Bytes(std::span<const uint8_t> bytes) : _bytes(bytes) {}
  bool More() const { return _at < _bytes.size(); }
  // Past the end each read gives 0, so a draw cut short still completes: flags turn false, picks
  // become 0 and values become lo.
  uint8_t Byte() { return _at < _bytes.size() ? _bytes[_at++] : 0; }
  bool Flag() { return (Byte() & 1) != 0; }
  int Pick(int count) { return Byte() % count; }
  // One byte selects the kind of value. For Value(-8, 32), 0 gives -8, 127 gives 32, 128 to 151
  // index the 24 extremes, 152 to 249 take a second byte for finer steps, and 250 to 255 read four
  // raw bytes. Callers can't rely on the range: NaN and infinities come through.
  float Value(float lo, float hi) {
    const int pick = Byte();
    if (pick < 128) return lo + (hi - lo) * static_cast<float>(pick) / 127.0f;
    if (pick < 128 + EXTREME_COUNT) return EXTREMES[pick - 128];
    if (pick < 250) return lo + (hi - lo) * static_cast<float>(Byte()) / 255.0f;
    uint32_t bits = 0;
    // The first byte becomes the highest, so the same input gives the same float whatever the
    // host's byte order: 7F 80 00 00 is infinity.
    for (int i = 0; i < 4; ++i) bits = bits << 8 | Byte();
    float raw;
    std::memcpy(&raw, &bits, sizeof raw);
    return raw;
  }
  // Braces evaluate left to right, which fixes the order in which the four values take their
  // bytes.
  Color Tint() { return {Value(0, 1), Value(0, 1), Value(0, 1), Value(0, 1)}; }

 private:
  std::span<const uint8_t> _bytes;
  size_t _at = 0;
};

// The texture and vertex colours, the programs below read them their own ways.
struct MainTextureProgram {
  static constexpr uint32_t VARYINGS = VARYING_COLOR | VARYING_UV0;
  struct Bound {
    TextureSampler main;
  };
  static bool Bind(const ShaderInput& in, Bound& b) {
    b.main = in.Sampler(Shader::PropertyToID("_MainTex"));
    return true;
  }
};

// Four pixels at once through every four-lane read of the sampler.
struct LanesProgram : MainTextureProgram {
  static simd::MaskV FragmentV(const Bound& b, const VaryingsV& v, simd::ColorV& out) {
    out = b.main.Sample(v.uv[0].x, v.uv[0].y) * v.color;
    // The second read swaps the coordinates, so it usually lands on another texel than the first.
    // The sum isn't clamped here.
    out.a = out.a * b.main.SampleAlpha(v.uv[0].y, v.uv[0].x) +
            simd::Unpack(b.main.Point32(v.uv[0].x, v.uv[0].y)).a;
    return out.a > 0.0f;
  }
};

// One pixel at a time through every one-coordinate read.
struct PixelsProgram : MainTextureProgram {
  static bool Fragment(const Bound& b, const Varyings& v, Color& out) {
    const Vector2 uv(v.uv[0].x, v.uv[0].y);
    out = b.main.Sample(uv) * v.color;
    out.a *= b.main.BilinearAlpha(uv) + b.main.Point32(uv).ToColor().a;
    // Keeps the pixel even at zero alpha, where the four-lane program masks such lanes out.
    return true;
  }
};

struct Fixtures {
  std::vector<std::shared_ptr<Texture2D>> textures;
  std::vector<std::unique_ptr<Material>> materials;
  DrawListRasterizer player;

  Fixtures() {
    // Registration and both definitions come before the materials, which are created from shader
    // names.
    BuiltinShaders::Register();
    Shader::Define("Tulvi/Testing/ExtremeLanes")
        .DeclareTexture("_MainTex")
        .AddPass<LanesProgram>(EBlendMode::Alpha);
    Shader::Define("Tulvi/Testing/ExtremePixels")
        .DeclareTexture("_MainTex")
        .AddPass<PixelsProgram>(EBlendMode::Alpha);
    for (const char* shader :
         {BuiltinShaders::UNLIT_TEXTURE, BuiltinShaders::UNLIT_COLOR, BuiltinShaders::BLIT,
          "Tulvi/Testing/ExtremeLanes", "Tulvi/Testing/ExtremePixels"})
      materials.push_back(std::make_unique<Material>(shader));
    // Every kind of texture the rows tell apart, each point and bilinear, clamped and repeated.
    auto make = [&](int w, int h, auto texel, FilterMode filter, TextureWrapMode wrap) {
      auto t = std::make_shared<Texture2D>(w, h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->row(y)[x] = texel(x, y);
      t->filterMode = filter;
      t->wrapMode = wrap;
      textures.push_back(t);
    };
    // Four textures per call, one for each pairing of filter and wrap.
    auto add = [&](int w, int h, auto texel) {
      for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear})
        for (TextureWrapMode wrap : {TextureWrapMode::Clamp, TextureWrapMode::Repeat})
          make(w, h, texel, filter, wrap);
    };
    // Mixes alpha 0, 128 and 255 among neighbours. Texel (3, 2) has 27 % 5 = 2 and x % 3 = 0, so
    // its alpha is 128; texel (0, 0) gets 0, which leaves the 1 by 1 texture fully transparent.
    auto pattern = [](int x, int y) {
      return Color32{static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 59), static_cast<uint8_t>(x ^ y),
                     static_cast<uint8_t>((x * 7 + y * 3) % 5 == 0 ? 0
                                          : x % 3 == 0             ? 128
                                                                   : 255)};
    };
    add(1, 1, pattern);
    add(1, 5, pattern);
    add(5, 1, pattern);
    add(2, 2, pattern);
    add(7, 3, pattern);
    add(64, 48, pattern);
    // An alpha ramp that wraps at its last texel: 8 * 30 + 8 * 2 = 256 is stored as 0.
    add(9, 9, [](int x, int y) { return Color32{200, 40, 90, static_cast<uint8_t>(x * 30 + y * 2)}; });
    add(12, 6, [](int, int) { return Color32{20, 220, 90, 170}; });
    // Wider than a float counts texels exactly (its last index rounds up in float).
    auto wide = [](int x, int) { return Color32{static_cast<uint8_t>(x), 9, 9, 255}; };
    // The width 16777219 turns into 16777220 as a float, while the last index, 16777218, is exact.
    make((1 << 24) + 3, 1, wide, FilterMode::Point, TextureWrapMode::Clamp);
    make((1 << 24) + 3, 1, wide, FilterMode::Bilinear, TextureWrapMode::Repeat);
  }
};

// Built on the first draw and then reused; filling the two widest textures for every run would be
// slow.
Fixtures& Get() {
  static Fixtures fixtures;
  return fixtures;
}

Vector4 Position(Bytes& in) {
  return {in.Value(-8, WIDTH + 8), in.Value(-8, HEIGHT + 8), in.Value(-1, 1), 1};
}

// A mesh of a quad (two triangles sharing a diagonal, upright or not) or of loose triangles, bad indices
// included.
void FillMesh(Bytes& in, Mesh& mesh) {
  const bool quad = in.Flag();
  const int n = quad ? 4 : 3 + in.Pick(5);
  std::vector<Vector3> positions(static_cast<size_t>(n));
  std::vector<Color> colors(static_cast<size_t>(n));
  std::vector<Vector2> uvs(static_cast<size_t>(n));
  // The first flag is read only for quads, so loose triangles use one byte fewer here.
  const bool upright = quad && in.Flag(), oneColor = in.Flag();
  const float x0 = in.Value(-8, WIDTH + 8), x1 = in.Value(-8, WIDTH + 8);
  const float y0 = in.Value(-8, HEIGHT + 8), y1 = in.Value(-8, HEIGHT + 8);
  const Color c0 = in.Tint();
  for (int i = 0; i < n; ++i) {
    const Vector4 p = Position(in);
    // Corners run (x0, y0), (x1, y0), (x1, y1), (x0, y1). Nothing orders x0 and x1, so an upright
    // quad may be mirrored or empty. Position is read in either case.
    positions[i] = upright ? Vector3(i == 0 || i == 3 ? x0 : x1, i < 2 ? y0 : y1, 0) : Vector3(p);
    colors[i] = oneColor ? c0 : in.Tint();
    uvs[i] = upright && in.Flag() ? Vector2(i == 0 || i == 3 ? 0 : 1, i < 2 ? 0 : 1)
                                  : Vector2(in.Value(-0.5f, 1.5f), in.Value(-0.5f, 1.5f));
  }
  std::vector<int> indices;
  if (quad) {
    indices = {0, 1, 2, 0, 2, 3};
  } else {
    // Three to twelve indices, always whole triangles, with repeats allowed.
    for (int k = 3 * (1 + in.Pick(4)); k > 0; --k) indices.push_back(in.Pick(n + 1));  // n: out of range
  }
  // The mesh is reused, and the previous one may have had more vertices.
  mesh.Clear();
  mesh.SetVertices(positions);
  mesh.SetColors(colors);
  mesh.SetUVs(0, uvs);
  mesh.SetTriangles(indices);
}

// The target's pixels as a projection, now and then with entries taken to extremes (w too: perspective).
Matrix4x4 Projection(Bytes& in) {
  Matrix4x4 m(0.0f);
  // Maps x from 0..24 and y from 0..20 to -1..1: x = 12 gives 12 * 2 / 24 - 1 = 0.
  m[0][0] = 2.0f / WIDTH, m[1][1] = 2.0f / HEIGHT, m[2][2] = 1.0f, m[3] = {-1, -1, 0, 1};
  // Overwrites up to three entries, possibly the same one twice. The right side is evaluated
  // first, so the value's bytes precede the two index bytes. With m[0][3] = -0.1, w is 1 - 0.1x
  // and reaches zero at x = 10, inside the target.
  for (int k = in.Pick(4); k > 0; --k) m[in.Pick(4)][in.Pick(4)] = in.Value(-0.2f, 0.2f);
  return m;
}

void DrawMesh(Bytes& in, RenderTexture& target, bool& checked) {
  Fixtures& f = Get();
  static Mesh mesh;
  FillMesh(in, mesh);
  Material& material = *f.materials[static_cast<size_t>(in.Pick(static_cast<int>(f.materials.size())))];
  // Materials are shared between draws and keep their blend mode, so it is chosen anew each time.
  material.SetBlendMode(static_cast<EBlendMode>(in.Pick(BLEND_MODE_COUNT)));
  MaterialPropertyBlock block;
  block.SetTexture("_MainTex", f.textures[static_cast<size_t>(in.Pick(static_cast<int>(f.textures.size())))]);
  block.SetColor("_Color", in.Tint());
  if (in.Flag()) {
    block.SetTextureScale("_MainTex", {in.Value(-2, 2), in.Value(-2, 2)});
    block.SetTextureOffset("_MainTex", {in.Value(-2, 2), in.Value(-2, 2)});
  }
  std::optional<Rect> viewport = VIEW;
  if (in.Pick(4) == 0) {
    viewport = Rect{in.Value(-4, WIDTH), in.Value(-4, HEIGHT), in.Value(0, WIDTH), in.Value(0, HEIGHT)};
    // Stays false for the rest of the run, because the border is examined once, after the last
    // draw.
    checked = false;  // the viewport may reach the border
  }
  const Matrix4x4 identity(1.0f);
  Graphics::DrawMeshNow(target, mesh, identity, material, 0, identity, Projection(in), &block, viewport);
}

void PlayList(Bytes& in, RenderTexture& target) {
  Fixtures& f = Get();
  DrawList list;
  for (int b = 1 + in.Pick(4); b > 0; --b) {
    DrawState state;
    // One pick in four leaves the quad without a texture.
    if (in.Pick(4) != 0)
      state.texture = f.textures[static_cast<size_t>(in.Pick(static_cast<int>(f.textures.size())))];
    state.blend = static_cast<EDrawBlend>(in.Pick(3));
    if (in.Flag())
      state.clip = Rect{in.Value(-4, WIDTH), in.Value(-4, HEIGHT), in.Value(0, WIDTH), in.Value(0, HEIGHT)};
    DrawVertex corners[4];
    const bool upright = in.Flag();
    const float x0 = in.Value(-8, WIDTH + 8), x1 = in.Value(-8, WIDTH + 8);
    const float y0 = in.Value(-8, HEIGHT + 8), y1 = in.Value(-8, HEIGHT + 8);
    const Color32 color = in.Flag() ? Color32{255, 255, 255, 255} : Color32::From(in.Tint());
    for (int i = 0; i < 4; ++i) {
      const Vector4 p = Position(in);
      corners[i].position = upright ? Vector2(i == 0 || i == 3 ? x0 : x1, i < 2 ? y0 : y1) : Vector2(p);
      corners[i].color = color;
      corners[i].uv = upright && in.Flag() ? Vector2(i == 0 || i == 3 ? 0 : 1, i < 2 ? 0 : 1)
                                           : Vector2(in.Value(-0.5f, 1.5f), in.Value(-0.5f, 1.5f));
    }
    list.AddQuad(state, corners);
  }
  Camera::PixelMap map;
  if (in.Flag())
    map = {{in.Value(-4, 4), in.Value(-4, 4)},
           {in.Value(-2, 2), in.Value(-2, 2)},
           {in.Value(-2, 2), in.Value(-2, 2)}};
  std::optional<Color32> clear;
  // Differs from the mark, so cleared pixels count as drawn.
  if (in.Flag()) clear = Color32{9, 8, 7, 255};
  DrawListRasterizer::SetOccluderShare(in.Flag() ? 0.0f : 0.25f);
  // The view is passed unchanged however extreme the map or clips are, so this path leaves the
  // border check on.
  f.player.Play(target, list, map, VIEW, in.Flag(), clear);
  // The share is set on the class, not on this player, so it is put back before other lists are
  // played.
  DrawListRasterizer::SetOccluderShare(0.25f);
}

}  // namespace

ExtremeDraws::Result ExtremeDraws::Run(std::span<const uint8_t> bytes) {
  Bytes in(bytes);
  static RenderTexturePtr target = RenderTexture::CreateOrNull(WIDTH, HEIGHT, "extreme draws");
  // The target outlives the run, so the previous run's pixels must be wiped before counting.
  FillPixels(target->pixels().data(), target->pixels().size(), MARK);
  bool checked = true;
  // Bytes are checked only between draws; empty input draws nothing and leaves all pixels marked.
  for (int draw = 0; draw < 6 && in.More(); ++draw) {
    if (in.Flag())
      DrawMesh(in, *target, checked);
    else
      PlayList(in, *target);
  }
  Result result;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      if (target->row(y)[x] == MARK) continue;
      // Tests the pixel's centre: column 20 has 20.5, inside the view that ends at 21, and column
      // 21 has 21.5, outside.
      if (VIEW.Contains({x + 0.5f, y + 0.5f}))
        ++result.drawn;
      else
        result.stayedInside = result.stayedInside && !checked;
    }
  return result;
}

}  // namespace tulvi::engine::testing
