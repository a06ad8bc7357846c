#pragma once
// Runs drawing on the CPU rasterizer: command buffers, immediate mesh draws, blits and clears.
// Main thread only; every call that changes a render texture marks it changed (RenderTexture::version).
#include <optional>

#include "engine/render/command_buffer.h"

namespace tulvi::engine {

struct RasterCover;

class Graphics {
 public:
  // Runs the buffer's commands in order. Draws before any SetRenderTarget, with a missing mesh or
  // material, or with a pass the shader lacks are skipped and logged.
  static void ExecuteCommandBuffer(const CommandBuffer& buffer);

  // Copies source into dest. Without a material: texel for texel when the sizes match, else resampled with
  // source's filter. With one: a quad over the whole of dest drawn with the material's pass, its "_MainTex"
  // set to source for this draw only (the material itself is not changed). source may be dest.
  static void Blit(const TexturePtr& source, RenderTexture& dest, const Material* material = nullptr,
                   int pass = 0);

  // Draws mesh into target right away with the given matrices (mvp = projection * view * model). Pixels
  // of cover that a later draw paints over may be left alone.
  static void DrawMeshNow(RenderTexture& target, const Mesh& mesh, const Matrix4x4& model,
                          const Material& material, int pass = 0, const Matrix4x4& view = Matrix4x4(1.0f),
                          const Matrix4x4& projection = Matrix4x4(1.0f),
                          const MaterialPropertyBlock* properties = nullptr,
                          std::optional<Rect> viewport = std::nullopt, const RasterCover* cover = nullptr);

  // Fills the whole of target.
  static void ClearRenderTarget(RenderTexture& target, Color color);
};

}  // namespace tulvi::engine
