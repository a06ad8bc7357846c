/*
 * Resolves art paths against the directories of the build context and hands the work to the text,
 * JSON, SVG and PNG helpers. The JSON and SVG readers both go through LoadSource and return
 * nullopt when it fails, so callers test one result.
 */
#include "content/tool/art/art_io.h"

#include "content/tool/core/files.h"
#include "content/tool/core/png_io.h"
#include "content/tool/core/svg_raster.h"

namespace tulvi::content {

namespace fs = std::filesystem;

bool LoadSource(const BuildContext& ctx, const fs::path& rel, std::string& out) {
  return ReadText(ctx.sourceDir / rel, out);
}

std::optional<Json> LoadJsonSource(const BuildContext& ctx, const fs::path& rel) {
  std::string text;
  if (!LoadSource(ctx, rel, text)) return std::nullopt;
  // The last two arguments turn exceptions off and allow comments in the JSON; a syntax error
  // therefore arrives as a discarded value.
  Json j = Json::parse(text, nullptr, false, true);
  if (j.is_discarded()) {
    Fail(ctx.sourceDir / rel, "broken JSON");
    return std::nullopt;
  }
  return j;
}

std::optional<Image> RenderSource(const BuildContext& ctx, const fs::path& rel, int width, int height) {
  std::string text;
  if (!LoadSource(ctx, rel, text)) return std::nullopt;
  return RasterizeSvg(text, (ctx.sourceDir / rel).string(), width, height);
}

fs::path ResourceFile(const BuildContext& ctx, const std::string& resourcePath, const char* ext) {
  return ctx.resourcesDir / (resourcePath + ext);
}

fs::path BundleFile(const BuildContext& ctx, const std::string& folder, const std::string& assetName,
                    const char* ext) {
  return ctx.bundleStageDir / folder / (assetName + ext);
}

bool WriteResourceSprite(const BuildContext& ctx, const std::string& resourcePath, const Image& image,
                         const Json& sidecar) {
  // The image goes first, so a failed PNG leaves no new sidecar behind.
  if (!WritePng(ResourceFile(ctx, resourcePath, ".png"), image)) return false;
  if (sidecar.is_object()) return WriteJson(ResourceFile(ctx, resourcePath, ".sprite.json"), sidecar);
  return true;
}

Image FlipHorizontal(const Image& image) {
  Image out(image.Width(), image.Height());
  for (int y = 0; y < image.Height(); ++y) {
    // In a 4 wide image column 0 lands in column 3 and column 1 in column 2.
    for (int x = 0; x < image.Width(); ++x) out.At(image.Width() - 1 - x, y) = image.At(x, y);
  }
  return out;
}

}  // namespace tulvi::content
