#pragma once
// The two render textures of the colouring canvas. BackLayer holds the paint (996 x 544 texels, one per
// canvas unit): final swatches are drawn into it through its command list, undo copies it. PreviewLayer
// shows this frame's preview swatches: the back layer with them drawn on top, for one frame, never
// written back. Main thread.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/command_buffer.h"
#include "engine/render/render_texture.h"

namespace tulvi::game::sketchbook {

class CanvasSurface;

class BackLayer {
 public:
  static constexpr float WIDTH = 996, HEIGHT = 544;

  explicit BackLayer(const CanvasSurface& canvas) : _canvas(canvas) {}

  // Makes the texture on first use, else resizes it when needed; recomputes the matrices.
  void SetNewSize();
  // Fills the texture with the canvas's background colour, or copies the page's start picture into it.
  void Clear();
  // Copies the texture into target (sized like it), or a texture into it.
  void BlitTo(engine::RenderTexture& target) const;
  void BlitFrom(const engine::Texture& source);

  // A command list that draws into the texture through the layer's view and projection, so that a
  // swatch lands at its world position. The one list is reused: it is cleared and set up on every call,
  // and the caller runs it with Graphics::ExecuteCommandBuffer before asking again.
  engine::CommandBuffer& CreateCommandBuffer();

  const engine::RenderTexturePtr& RenderTexture() const { return _texture; }
  const engine::Matrix4x4& View() const { return _view; }
  const engine::Matrix4x4& Projection() const { return _projection; }

 private:
  const CanvasSurface& _canvas;
  engine::RenderTexturePtr _texture;
  engine::Matrix4x4 _view{1.0f}, _projection{1.0f};
  engine::CommandBuffer _commands{"BackLayer commandBuffer"};
};

class PreviewLayer {
 public:
  explicit PreviewLayer(BackLayer& back) : _back(back) {}

  // Draws one preview swatch now. The frame's first one copies the back layer first.
  void Draw(const engine::Mesh& mesh, const engine::Matrix4x4& placement, const engine::Material& material);
  // Whether this frame has preview swatches: the scene shows Texture() over the back layer then.
  bool IsShowing() const;
  const engine::RenderTexturePtr& Texture() const { return _texture; }

 private:
  BackLayer& _back;
  engine::RenderTexturePtr _texture;
  int64_t _frame = -1;  // the frame whose previews the texture shows
};

}  // namespace tulvi::game::sketchbook
