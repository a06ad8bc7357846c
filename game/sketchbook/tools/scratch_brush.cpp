/*
 * Rubs strokes into an alpha texture that the mask image's material samples. Update turns the
 * first touch, or the left mouse button, into the end points of a segment in mask units, measured
 * from the rectangle's corner. LateUpdate paints at most one segment a frame, and Paint then moves
 * the begin point to the end point so the next segment joins on. GetStatData measures the result
 * from a histogram of the texture's alpha. Until Start has created the texture, input and painting
 * do nothing.
 */
#include "game/sketchbook/tools/scratch_brush.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texel_counter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::game::sketchbook {

using engine::Vector2;

void ScratchBrush::Start() {
  engine::Image* image = maskImage.Get();
  engine::RectTransform* rect = image ? image->GetRectTransform() : nullptr;
  if (!rect) {
    engine::Log::Error("ScratchBrush {0}: no mask image", GetGameObject()->Name());
    return;
  }
  // Read once: the texture size, the bounds test and the projection all rest on this value, so a
  // later resize of the image is not followed.
  _maskSize = rect->Size();
  _rt = engine::RenderTexture::CreateOrNull(static_cast<int>(std::ceil(_maskSize.x * ALPHA_RT_SCALE)),
                                            static_cast<int>(std::ceil(_maskSize.y * ALPHA_RT_SCALE)),
                                            "ScratchMask", engine::FilterMode::Bilinear);
  if (!_rt) return;
  _paintMaterial = std::make_shared<engine::Material>(engine::BuiltinShaders::UNLIT_TEXTURE);
  // Without a brush texture a single white texel stands in, which makes each stamp a solid square.
  _paintMaterial->SetTexture(
      "_MainTex",
      brushTex ? brushTex : std::make_shared<engine::Texture2D>(1, 1, engine::Color32{255, 255, 255, 255}));
  _paintMaterial->SetColor("_Color", {1, 1, 1, brushAlpha});
  _quads = std::make_shared<engine::Mesh>();
  if (const engine::MaterialPtr& material = image->GetMaterial()) material->SetTexture(ALPHA_TEX, _rt);
  // Clears the new texture, so the mask begins with alpha 0 everywhere.
  ResetMask();
}

void ScratchBrush::ResetMask() {
  if (_rt) engine::Graphics::ClearRenderTarget(*_rt, {0, 0, 0, 0});
}

engine::Vector2Int ScratchBrush::RTSize() const {
  return _rt ? engine::Vector2Int{_rt->width(), _rt->height()} : engine::Vector2Int{0, 0};
}

// Converts a screen point to mask units and returns whether it lies on the mask; the upper edges
// are exclusive. Without a camera, screen pixels are taken as world coordinates.
bool ScratchBrush::LocalPosition(Vector2 screen, Vector2& local) const {
  engine::Image* image = maskImage.Get();
  engine::RectTransform* rect = image ? image->GetRectTransform() : nullptr;
  if (!rect) return false;
  engine::Vector3 world{screen.x, screen.y, 0};
  if (const engine::Camera* camera = uiCamera.Get()) {
    const engine::Vector3 plane = rect->Position();
    // The distance to the mask's plane is taken along z alone, which presumes a camera facing
    // along that axis.
    const float depth = plane.z - camera->GetTransform()->Position().z;
    world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
  }
  const engine::Vector4 p = rect->WorldToLocalMatrix() * engine::Vector4(world, 1.0f);
  const engine::Rect r = rect->GetRect();
  // The rectangle's origin depends on its pivot. With a width of 200 and a centred pivot r.x is
  // -100, so a point at -100 becomes 0 and one at 50 becomes 150.
  local = {p.x - r.x, p.y - r.y};
  return local.x >= 0 && local.y >= 0 && local.x < _maskSize.x && local.y < _maskSize.y;
}

void ScratchBrush::Update() {
  if (!_rt) return;
  Vector2 screen;
  bool down = false, held = false, up = false;
  if (engine::Input::TouchCount() > 0) {
    const engine::Touch t = engine::Input::GetTouch(0);
    screen = t.position;
    down = t.phase == engine::ETouchPhase::Began;
    up = t.phase == engine::ETouchPhase::Ended || t.phase == engine::ETouchPhase::Canceled;
    held = !down && !up;
  } else if (engine::Input::MousePresent()) {
    const engine::Vector3 m = engine::Input::MousePosition();
    screen = {m.x, m.y};
    down = engine::Input::GetMouseButtonDown(0);
    up = engine::Input::GetMouseButtonUp(0);
    held = !down && engine::Input::GetMouseButton(0);
  } else {
    return;
  }
  Vector2 local;
  if (!LocalPosition(screen, local)) return;
  // A press only records the point; the first paint comes with a move or the release.
  if (down) {
    _beginPos = _lastPoint = local;
    _pressed = true;
  } else if (held && _pressed) {
    // Measured from the last accepted point, so slow movement adds up: with a threshold of 5, two
    // moves of 3 in one direction make 6 and count.
    if (glm::length(local - _lastPoint) > moveThreshHold) {
      _endPos = _lastPoint = local;
      _isDirty = true;
    }
  } else if (up && _pressed) {
    _endPos = _lastPoint = local;
    _isDirty = true;
    _pressed = false;
  }
}

// Runs after Update, so a segment is painted in the frame that produced it.
void ScratchBrush::LateUpdate() {
  if (!_isDirty) return;
  _isDirty = false;
  Paint();
}

void ScratchBrush::Paint() {
  if (!_rt || !_paintMaterial) return;
  const Vector2 path = _endPos - _beginPos;
  const float length = glm::length(path);
  // A tap has no length to divide by; the zero direction still lets the loop below run once and
  // leave one stamp.
  const Vector2 direction = length < 1e-5f ? Vector2(0.0f) : path / length;
  // The lower limit keeps the loop advancing when paintStep is zero or negative.
  const float step = std::max(paintStep, 0.5f);
  const float half = brushSize / 2;
  // Spans the mask's own units, so stamps keep their place and size whatever the texture's
  // resolution.
  const engine::Matrix4x4 projection = glm::ortho(0.0f, _maskSize.x, 0.0f, _maskSize.y, -1.0f, 1.0f);
  std::vector<engine::Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
  auto flush = [&] {
    if (vertices.empty()) return;
    _quads->Clear();
    _quads->SetVertices(vertices);
    _quads->SetUVs(0, uvs);
    _quads->SetTriangles(triangles);
    engine::Graphics::DrawMeshNow(*_rt, *_quads, engine::Matrix4x4(1.0f), *_paintMaterial, 0,
                                  engine::Matrix4x4(1.0f), projection);
    vertices.clear();
    uvs.clear();
    triangles.clear();
  };
  // With a length of 10 and a step of 3, stamps fall at 0, 3, 6 and 9; the point at 10 is the
  // first stamp of the next segment.
  for (float s = 0; s <= length; s += step) {
    const Vector2 c = _beginPos + direction * s;
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{c.x - half, c.y - half, 0},
                                     {c.x + half, c.y - half, 0},
                                     {c.x + half, c.y + half, 0},
                                     {c.x - half, c.y + half, 0}});
    uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Each stamp has four vertices, so this draws whenever a batch is full; the flush after the
    // loop draws the remainder.
    if (static_cast<int>(vertices.size()) / 4 == INSTANCE_COUNT_PER_BATCH) flush();
  }
  flush();
  _beginPos = _endPos;
}

ScratchBrush::StatData ScratchBrush::GetStatData() const {
  if (!_rt || !_rt->HasPixels()) {
    engine::Log::Error("invalid compute shader");
    return {};
  }
  engine::CounterBuffer counters(HISTOGRAM_BINS);
  engine::TexelCounter::AddHistogram(*_rt, engine::EColorChannel::Alpha, counters);
  // Computed in double, so the product cannot overflow an int and the divisions below keep their
  // fractions.
  const double n = static_cast<double>(_rt->width()) * _rt->height();
  double sum = 0;
  for (int i = 0; i < HISTOGRAM_BINS; ++i) sum += 2.0 * i * counters[i];
  // The first value is the share of texels outside bin 0: with 75 of 100 texels in that bin it is
  // 0.25. The second averages the doubled bin numbers over all texels, then scales the result.
  return {static_cast<float>(1.0 - counters[0] / n), static_cast<float>(sum / n * 1.003937)};
}

}  // namespace tulvi::game::sketchbook
