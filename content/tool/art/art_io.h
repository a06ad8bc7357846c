#pragma once
// Reading art sources and writing rendered sprites.
#include <filesystem>
#include <optional>
#include <string>

#include "content/tool/build_context.h"
#include "content/tool/core/image.h"
#include "content/tool/core/json_out.h"

namespace tulvi::content {

// content/<rel> as text; false (logged with the file name) when missing.
bool LoadSource(const BuildContext& ctx, const std::filesystem::path& rel, std::string& out);
// Reads and parses a JSON source; nullopt (logged) when missing or broken.
std::optional<Json> LoadJsonSource(const BuildContext& ctx, const std::filesystem::path& rel);
// Rasterizes an SVG source file at the size asked.
std::optional<Image> RenderSource(const BuildContext& ctx, const std::filesystem::path& rel, int width,
                                  int height);

// Resources/<resourcePath>.png (+ "<path>.sprite.json" when `sidecar` is an object).
bool WriteResourceSprite(const BuildContext& ctx, const std::string& resourcePath, const Image& image,
                         const Json& sidecar = nullptr);
std::filesystem::path ResourceFile(const BuildContext& ctx, const std::string& resourcePath, const char* ext);
// build/content/bundle/<folder>/<assetName>.<ext>
std::filesystem::path BundleFile(const BuildContext& ctx, const std::string& folder,
                                 const std::string& assetName, const char* ext);

Image FlipHorizontal(const Image& image);

}  // namespace tulvi::content
