/*
 * Draws by handing batches of meshes to a shader pass's draw function, which writes into a render
 * texture. Command buffers gather consecutive compatible draws into one batch, while a blit with a
 * material and an immediate draw send a batch of one item through the same routine. Pending draws
 * are flushed before the target, matrices or viewport change and before a clear or blit, so the
 * pixels follow the order of the commands. Targets are created before their pixels are touched and
 * marked dirty once written.
 */
#include "engine/render/graphics.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/raster/rasterizer.h"
#include "engine/render/shader_input.h"
#include "engine/render/raster/texture_sampler.h"

namespace tulvi::engine {
namespace {

// Without a rectangle the viewport takes the target's full size. The scissor is rounded to whole
// pixels from the same rectangle, while the viewport itself keeps any fraction.
RasterViewport ViewportFor(const RenderTexture& target, const std::optional<Rect>& pixels) {
  RasterViewport vp;
  if (pixels) {
    vp.x = pixels->x, vp.y = pixels->y, vp.width = pixels->width, vp.height = pixels->height;
  } else {
    vp.width = static_cast<float>(target.width()), vp.height = static_cast<float>(target.height());
  }
  vp.scissor = PixelRect::Rounded({vp.x, vp.y, vp.width, vp.height}, target.width(), target.height());
  return vp;
}

// Draws one batch: consecutive draws that share material, pass and property block.
void RunBatch(RenderTexture& target, const Material& material, int passIndex,
              const MaterialPropertyBlock* block, const RasterViewport& vp, const Matrix4x4& view,
              const Matrix4x4& projection, std::span<const DrawItem> items,
              const RasterCover* cover = nullptr) {
  const Shader* shader = material.shader();
  if (!shader) return;  // Find has logged it
  const ShaderPass* pass = shader->pass(passIndex);
  if (!pass) {
    Log::Error("Shader '{0}' has no pass {1}", shader->name(), passIndex);
    return;
  }
  if (!target.Create()) return;
  // A blend mode set on the material wins over the pass's own. The result indexes the pass's table
  // of draw functions, so blending is chosen once per batch and not per pixel.
  EBlendMode blend = material.blendMode().value_or(pass->blend);
  ShaderInput input(material, block, target.width(), target.height(), view, projection);
  DrawBatch batch{&input, &target, vp, items, cover};
  pass->draw[static_cast<size_t>(blend)](batch);
  target.MarkDirty();
}

// Built once and shared by every blit. The corners run from -1 to 1, so with identity matrices
// they span the whole viewport, and uv is (position + 1) / 2: corner (-1, 1) reads (0, 1). The two
// triangles share the edge between vertices 1 and 2.
const Mesh& FullTargetQuad() {
  static const Mesh quad = [] {
    Mesh m;
    m.name = "BlitQuad";
    const Vector3 p[] = {{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}};
    const Vector2 uv[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const uint32_t tris[] = {0, 1, 2, 2, 1, 3};
    m.SetVertices(p);
    m.SetUVs(0, uv);
    m.SetTriangles(tris);
    return m;
  }();
  return quad;
}

class Executor {
 public:
  void Run(const CommandBuffer& buffer) {
    // The executor outlives a run, so target, viewport and matrices left by the previous buffer
    // must be dropped first.
    _target.reset();
    _viewport.reset();
    _view = _projection = Matrix4x4(1.0f);
    for (const auto& command : buffer.commands()) std::visit([&](const auto& c) { On(c); }, command);
    Flush();
    _target.reset();  // the buffer owns its targets, not the executor
  }

 private:
  void On(const CommandBuffer::SetTarget& c) {
    Flush();
    _target = c.target;
    // A viewport belongs to the target it was set for; a new target starts with its full area.
    _viewport.reset();
    if (_target) _target->Create();
  }
  void On(const CommandBuffer::ClearTarget& c) {
    Flush();
    if (!RequireTarget("ClearRenderTarget")) return;
    Graphics::ClearRenderTarget(*_target, c.color);
  }
  void On(const CommandBuffer::SetMatrices& c) {
    // Each item already carries its combined matrix, but the batch also passes view and projection
    // to the shader input, so the waiting draws must go out with the old ones.
    Flush();
    _view = c.view;
    _projection = c.projection;
  }
  void On(const CommandBuffer::SetViewportRect& c) {
    Flush();
    _viewport = c.pixels;
  }
  void On(const CommandBuffer::BlitTexture& c) {
    Flush();
    if (!c.dest) {
      Log::Error("Blit without a destination");
      return;
    }
    Graphics::Blit(c.source, *c.dest, c.material.get(), c.pass);
  }
  // Queues the draw, first flushing the waiting batch if material, pass or property block differ.
  // The comparison is by address, so two materials with equal values still split a batch, while
  // different meshes may share one: materials A, A, B give two batches. A skipped draw leaves the
  // waiting batch as it is.
  void On(const CommandBuffer::Draw& c) {
    if (!c.mesh || !c.material) {
      Log::Error("DrawMesh without a {0}", c.mesh ? "material" : "mesh");
      return;
    }
    if (!RequireTarget("DrawMesh")) return;
    if (!_items.empty() &&
        (_material != c.material.get() || _pass != c.pass || _properties != c.properties.get()))
      Flush();
    if (_items.empty()) {
      _material = c.material.get();
      _pass = c.pass;
      _properties = c.properties.get();
    }
    _items.push_back({c.mesh.get(), _projection * _view * c.matrix});
  }

  bool RequireTarget(const char* what) {
    if (_target) return true;
    Log::Error("{0} before SetRenderTarget is skipped", what);
    return false;
  }

  // Items are queued only while a target is set, and the target changes only after a flush, so a
  // non-empty list means that target and material are valid here. Clearing the list keeps its
  // capacity for the next batch.
  void Flush() {
    if (_items.empty()) return;
    RunBatch(*_target, *_material, _pass, _properties, ViewportFor(*_target, _viewport), _view, _projection,
             _items);
    _items.clear();
  }

  RenderTexturePtr _target;
  std::optional<Rect> _viewport;
  Matrix4x4 _view{1.0f}, _projection{1.0f};
  const Material* _material = nullptr;
  int _pass = 0;
  const MaterialPropertyBlock* _properties = nullptr;
  std::vector<DrawItem> _items;
};

void CopyResampled(const Texture& source, RenderTexture& dest) {
  TextureSampler sampler(&source, Vector4(1, 1, 0, 0), EDefaultTexture::Clear);
  // Samples are taken at texel centres: for a width of 4, x = 0 reads u = 0.5 / 4 = 0.125 and x =
  // 3 reads 0.875.
  const float sx = 1.0f / static_cast<float>(dest.width()), sy = 1.0f / static_cast<float>(dest.height());
  for (int y = 0; y < dest.height(); ++y) {
    Color32* row = dest.row(y);
    for (int x = 0; x < dest.width(); ++x)
      row[x] = Color32::From(
          sampler.Sample(Vector2((static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy)));
  }
}

}  // namespace

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
  thread_local Executor executor;  // keeps its batch storage between runs
  executor.Run(buffer);
}

void Graphics::ClearRenderTarget(RenderTexture& target, Color color) {
  if (!target.Create()) return;
  FillPixels(target.pixels().data(), target.pixels().size(), Color32::From(color));
  target.MarkDirty();
}

void Graphics::Blit(const TexturePtr& source, RenderTexture& dest, const Material* material, int pass) {
  if (!dest.Create()) return;
  if (!source || !source->HasPixels()) {
    Log::Error("Blit into '{0}' from a texture without texels", dest.name);
    return;
  }
  if (!material) {
    // Copying a texture onto itself changes nothing, so it returns without marking dest dirty.
    if (source.get() == &dest) return;
    if (source->width() == dest.width() && source->height() == dest.height())
      std::copy(source->pixels().begin(), source->pixels().end(), dest.pixels().begin());
    else
      CopyResampled(*source, dest);
    dest.MarkDirty();
    return;
  }
  // Reading and writing the same texels would see the draw's own output: read from a copy.
  TexturePtr from = source;
  if (source.get() == &dest) {
    auto copy = std::make_shared<Texture2D>(dest.width(), dest.height());
    // The copy takes over filter and wrap mode so that the material samples it just as it would
    // have sampled dest.
    copy->filterMode = dest.filterMode;
    copy->wrapMode = dest.wrapMode;
    copy->pixels() = dest.pixels();
    from = copy;
  }
  static const int MAIN_TEX = Shader::PropertyToID("_MainTex");
  MaterialPropertyBlock block;
  block.SetTexture(MAIN_TEX, from);
  const Matrix4x4 identity(1.0f);
  DrawItem item{&FullTargetQuad(), identity};
  RunBatch(dest, *material, pass, &block, ViewportFor(dest, std::nullopt), identity, identity, {&item, 1});
}

void Graphics::DrawMeshNow(RenderTexture& target, const Mesh& mesh, const Matrix4x4& model,
                           const Material& material, int pass, const Matrix4x4& view,
                           const Matrix4x4& projection, const MaterialPropertyBlock* properties,
                           std::optional<Rect> viewport, const RasterCover* cover) {
  if (!target.Create()) return;
  // Applied from right to left: model to world, then view, then projection.
  DrawItem item{&mesh, projection * view * model};
  RunBatch(target, material, pass, properties, ViewportFor(target, viewport), view, projection, {&item, 1},
           cover);
}

}  // namespace tulvi::engine
