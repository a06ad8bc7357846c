/*
 * Records drawing calls by appending one command struct per call to a vector; nothing is drawn or
 * checked here. The order of calls matters, since target, matrices and viewport apply to the
 * commands after them.
 */
#include "engine/render/command_buffer.h"

namespace tulvi::engine {

void CommandBuffer::SetRenderTarget(RenderTexturePtr target) {
  _commands.emplace_back(SetTarget{std::move(target)});
}

void CommandBuffer::ClearRenderTarget(Color color) {
  _commands.emplace_back(ClearTarget{color});
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
  _commands.emplace_back(SetMatrices{view, projection});
}

void CommandBuffer::SetViewport(std::optional<Rect> pixels) {
  // An empty rectangle is recorded as well, since it is what restores the whole target.
  _commands.emplace_back(SetViewportRect{pixels});
}

void CommandBuffer::DrawMesh(MeshPtr mesh, const Matrix4x4& matrix, MaterialPtr material, int pass,
                             std::shared_ptr<const MaterialPropertyBlock> properties) {
  // The matrix is copied now, while the shared pointers keep mesh, material and properties alive
  // until the command is removed.
  _commands.emplace_back(Draw{std::move(mesh), matrix, std::move(material), pass, std::move(properties)});
}

void CommandBuffer::Blit(TexturePtr source, RenderTexturePtr dest, MaterialPtr material, int pass) {
  _commands.emplace_back(BlitTexture{std::move(source), std::move(dest), std::move(material), pass});
}

}  // namespace tulvi::engine
