#pragma once
// What a fragment program reads when a draw is set up: the material's properties (with a draw's property
// block on top and the shader's defaults beneath) and the target. Read once per draw, never per pixel.
#include "engine/render/material.h"
#include "engine/render/raster/texture_sampler.h"

namespace tulvi::engine {

class ShaderInput {
 public:
  ShaderInput(const Material& material, const MaterialPropertyBlock* block, int targetWidth, int targetHeight,
              const Matrix4x4& view, const Matrix4x4& projection)
      : _material(material),
        _block(block),
        _targetWidth(targetWidth),
        _targetHeight(targetHeight),
        _view(view),
        _projection(projection) {}

  const Material& material() const { return _material; }
  int targetWidth() const { return _targetWidth; }
  int targetHeight() const { return _targetHeight; }
  const Matrix4x4& view() const { return _view; }
  const Matrix4x4& projection() const { return _projection; }

  float GetFloat(int id) const;
  int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
  Vector4 GetVector(int id) const;
  Color GetColor(int id) const;
  Matrix4x4 GetMatrix(int id) const;
  // The texture property (block first, then material), nullptr when neither sets it.
  const TextureProperty* GetTextureProperty(int id) const;
  const Texture* GetTexture(int id) const;
  bool HasProperty(int id) const { return (_block && _block->Has(id)) || _material.HasProperty(id); }
  // A sampler of the texture with its scale and offset; the shader's declared default when unset.
  TextureSampler Sampler(int id) const;

 private:
  const Material& _material;
  const MaterialPropertyBlock* _block;
  int _targetWidth, _targetHeight;
  const Matrix4x4& _view;
  const Matrix4x4& _projection;
};

}  // namespace tulvi::engine
