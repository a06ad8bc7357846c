/*
 * Holds the canvas picture in a render texture and shows unfinished drawing on a copy of it.
 * BackLayer sizes, clears and copies that texture and prepares commands that draw into it;
 * SetNewSize has to run first, as it creates the texture and the matrices. PreviewLayer draws its
 * meshes over a copy, so the back layer's pixels stay as they were.
 */
#include "game/sketchbook/brush/canvas_layers.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "game/sketchbook/brush/canvas_surface.h"

namespace tulvi::game::sketchbook {

void BackLayer::SetNewSize() {
  const int w = static_cast<int>(WIDTH), h = static_cast<int>(HEIGHT);
  if (!_texture) {
    _texture = engine::RenderTexture::CreateOrNull(w, h, "backLayer", engine::FilterMode::Point);
  } else if (_texture->width() != w || _texture->height() != h) {
    _texture->SetSize(w, h);
    _texture->Create();
  }
  const engine::Vector3 at = _canvas.Position() + engine::Vector3(0, 0, _canvas.backLayerOffset);
  // The view moves the layer's centre to the origin and the projection spans WIDTH by HEIGHT, so
  // one world unit covers one pixel. Both are fixed here: after the canvas moves, this must run
  // again.
  _view = glm::translate(engine::Matrix4x4(1.0f), -at);
  _projection = glm::ortho(-WIDTH / 2, WIDTH / 2, -HEIGHT / 2, HEIGHT / 2, -100.0f, 100.0f);
}

void BackLayer::Clear() {
  if (!_texture) return;
  if (const engine::TexturePtr& start = _canvas.startTexture; start && start->HasPixels())
    engine::Graphics::Blit(start, *_texture);
  else
    engine::Graphics::ClearRenderTarget(*_texture, _canvas.defaultBgColor);
}

void BackLayer::BlitTo(engine::RenderTexture& target) const {
  if (!_texture || !target.Create()) return;
  // The copy below is one flat run of pixels, so both sides must match: 4x2 and 2x4 hold equally
  // many pixels but would mix up their rows.
  if (target.width() != _texture->width() || target.height() != _texture->height()) {
    engine::Log::Error("BlitTo '{0}': its size differs from the canvas", target.name);
    return;
  }
  std::copy(_texture->pixels().begin(), _texture->pixels().end(), target.pixels().begin());
  target.MarkDirty();
}

void BackLayer::BlitFrom(const engine::Texture& source) {
  if (!_texture || !_texture->Create() || !source.HasPixels()) return;
  if (source.width() != _texture->width() || source.height() != _texture->height()) {
    engine::Log::Error("BlitFrom '{0}': its size differs from the canvas", source.name);
    return;
  }
  std::copy(source.pixels().begin(), source.pixels().end(), _texture->pixels().begin());
  _texture->MarkDirty();
}

engine::CommandBuffer& BackLayer::CreateCommandBuffer() {
  // One buffer is reused, so a new call discards the commands recorded since the last.
  _commands.Clear();
  _commands.SetRenderTarget(_texture);
  _commands.SetViewProjectionMatrices(_view, _projection);
  return _commands;
}

bool PreviewLayer::IsShowing() const {
  // A preview counts just for the frame it was drawn in, so it needs no clearing afterwards.
  return _texture && _frame == engine::Time::FrameCount();
}

void PreviewLayer::Draw(const engine::Mesh& mesh, const engine::Matrix4x4& placement,
                        const engine::Material& material) {
  const engine::RenderTexturePtr& back = _back.RenderTexture();
  if (!back) return;
  if (!_texture) _texture = engine::RenderTexture::CreateOrNull(back->descriptor(), "previewLayer");
  if (!_texture) return;
  // The frame's first draw takes a fresh copy of the back layer; later draws in that frame add to
  // it.
  if (!IsShowing()) {
    _frame = engine::Time::FrameCount();
    _back.BlitTo(*_texture);
  }
  engine::Graphics::DrawMeshNow(*_texture, mesh, placement, material, 0, _back.View(), _back.Projection());
}

}  // namespace tulvi::game::sketchbook
