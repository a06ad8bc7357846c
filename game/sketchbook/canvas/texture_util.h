#pragma once
// Small texture and folder helpers of the canvas. Main thread (the folder helpers on any thread).
#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/core/math.h"
#include "engine/render/material_property_block.h"
#include "engine/render/render_texture.h"

namespace tulvi::game::sketchbook {

class TextureUtil {
 public:
  // A render texture of ceil(width) x ceil(height), 8-bit RGBA, point filtering; null (logged) when a
  // side is not positive.
  static engine::RenderTexturePtr CreateRenderTexture(float width, float height, const std::string& name);
  // The same texture when it already has that size, else a new one (the old one released).
  static engine::RenderTexturePtr UpdateRenderTextureSize(engine::RenderTexturePtr texture, float width,
                                                          float height, const std::string& name);
  static engine::Vector2Int GetSize(const engine::Texture& texture);
  // The size of the first texture that exists; 1 x 1 with an error when none does.
  static engine::Vector2Int GetSizeFromFirstNotNullTexture(
      std::initializer_list<engine::TexturePtr> textures);
};

class PathUtil {
 public:
  // Creates the folder part of filePath when it does not exist; true when it exists afterwards.
  static bool CreateDirectoryIfNoExistsForFileName(const std::filesystem::path& filePath);
  static bool CreateDirectoryIfNoExists(const std::filesystem::path& directoryPath);
};

}  // namespace tulvi::game::sketchbook
