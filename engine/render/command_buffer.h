#pragma once
// A list of drawing commands recorded now and run later against render textures by
// Graphics::ExecuteCommandBuffer. Meshes, materials and textures are held by shared pointer; their values
// are read when the list runs, not when it is recorded.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

namespace tulvi::engine {

class CommandBuffer {
 public:
  struct SetTarget {
    RenderTexturePtr target;
  };
  struct ClearTarget {
    Color color;
  };
  struct SetMatrices {
    Matrix4x4 view, projection;
  };
  struct SetViewportRect {
    std::optional<Rect> pixels;  // none: the whole target
  };
  struct Draw {
    MeshPtr mesh;
    Matrix4x4 matrix;
    MaterialPtr material;
    int pass = 0;
    std::shared_ptr<const MaterialPropertyBlock> properties;
  };
  struct BlitTexture {
    TexturePtr source;
    RenderTexturePtr dest;
    MaterialPtr material;
    int pass = 0;
  };
  using Command = std::variant<SetTarget, ClearTarget, SetMatrices, SetViewportRect, Draw, BlitTexture>;

  CommandBuffer() = default;
  explicit CommandBuffer(std::string bufferName) : name(std::move(bufferName)) {}

  std::string name;

  // Removes every recorded command (the buffer can be reused, its storage is kept).
  void Clear() { _commands.clear(); }

  // Later commands draw into target; the viewport returns to the whole target.
  void SetRenderTarget(RenderTexturePtr target);
  // Fills the whole current target with color.
  void ClearRenderTarget(Color color);
  // Later draws use these; until set, both are identity (mesh positions are then device coordinates).
  void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
  // Draws into a pixel rectangle of the target (device coordinates map onto it); none restores the whole.
  void SetViewport(std::optional<Rect> pixels);
  // Draws mesh placed by matrix (object to world) with the material's pass; properties, when given, are
  // read before the material's own.
  void DrawMesh(MeshPtr mesh, const Matrix4x4& matrix, MaterialPtr material, int pass = 0,
                std::shared_ptr<const MaterialPropertyBlock> properties = nullptr);
  // Copies source into dest (see Graphics::Blit); the current target and matrices stay as they were.
  void Blit(TexturePtr source, RenderTexturePtr dest, MaterialPtr material = nullptr, int pass = 0);

  const std::vector<Command>& commands() const { return _commands; }
  size_t size() const { return _commands.size(); }

 private:
  std::vector<Command> _commands;
};

}  // namespace tulvi::engine
