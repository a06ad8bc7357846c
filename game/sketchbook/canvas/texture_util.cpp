/*
 * Creates and resizes the canvas's render textures, reads texture sizes and makes missing folders.
 * Sizes come in as floats and are rounded up to whole pixels, in the same way when creating as
 * when comparing.
 */
#include "game/sketchbook/canvas/texture_util.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace tulvi::game::sketchbook {

engine::RenderTexturePtr TextureUtil::CreateRenderTexture(float width, float height,
                                                          const std::string& name) {
  return engine::RenderTexture::CreateOrNull(static_cast<int>(std::ceil(width)),
                                             static_cast<int>(std::ceil(height)), name,
                                             engine::FilterMode::Point);
}

// Compares the rounded size, so 10.2 asked for twice gives 11 both times and keeps the texture.
// The caller must store the result, because the texture passed in may have been released, even
// when the new one could not be created.
engine::RenderTexturePtr TextureUtil::UpdateRenderTextureSize(engine::RenderTexturePtr texture, float width,
                                                              float height, const std::string& name) {
  const int w = static_cast<int>(std::ceil(width)), h = static_cast<int>(std::ceil(height));
  if (texture && texture->width() == w && texture->height() == h) return texture;
  if (texture) texture->Release();
  return CreateRenderTexture(width, height, name);
}

engine::Vector2Int TextureUtil::GetSize(const engine::Texture& texture) {
  return {texture.width(), texture.height()};
}

engine::Vector2Int TextureUtil::GetSizeFromFirstNotNullTexture(
    std::initializer_list<engine::TexturePtr> textures) {
  for (const engine::TexturePtr& t : textures) {
    if (t) return GetSize(*t);
  }
  engine::Log::Error("all textures are null, do you want to use BlankPageConfig with proper size? ");
  return {1, 1};
}

bool PathUtil::CreateDirectoryIfNoExistsForFileName(const std::filesystem::path& filePath) {
  return CreateDirectoryIfNoExists(filePath.parent_path());
}

bool PathUtil::CreateDirectoryIfNoExists(const std::filesystem::path& directoryPath) {
  // A bare file name such as "a.png" has an empty parent path; there is no folder to make, so that
  // counts as success.
  if (directoryPath.empty() || engine::Files::DirectoryExists(directoryPath)) return true;
  return engine::Files::CreateDirectory(directoryPath);
}

}  // namespace tulvi::game::sketchbook
