/*
 * Answers which pictures a page has and loads them by name when first asked. Each picture sits in
 * its own Lazy value, and disposing swaps in fresh ones. The data asset builds its PageConfig on
 * demand and passes requests on to it.
 */
#include "game/sketchbook/canvas/page_config.h"

#include <filesystem>

#include "game/localize/localize_resource_manager.h"
#include "game/sketchbook/canvas/texture_util.h"

namespace tulvi::game::sketchbook {

namespace {

// A null page or one without the interface gives null, and out is overwritten either way, so a
// texture from an earlier page can't linger in it.
template <class Capability, class Out>
bool Has(IPageConfig* page, Out& out, Out (Capability::*get)()) {
  auto* capability = dynamic_cast<Capability*>(page);
  out = capability ? (capability->*get)() : nullptr;
  return out != nullptr;
}

}  // namespace

bool PageExtensions::HasOutlineTexture(IPageConfig* page, engine::TexturePtr& out) {
  return Has(page, out, &IOutlineTexture::OutlineTexture);
}
bool PageExtensions::HasRegionTexture(IPageConfig* page, engine::Texture2DPtr& out) {
  return Has(page, out, &IRegionTexture::RegionTexture);
}
bool PageExtensions::HasOriginTexture(IPageConfig* page, engine::Texture2DPtr& out) {
  return Has(page, out, &IOriginTexture::OriginTexture);
}
bool PageExtensions::HasStartTexture(IPageConfig* page, engine::TexturePtr& out) {
  return Has(page, out, &IStartTexture::StartTexture);
}

std::string PagePath::FullLocalPath() const {
  return (std::filesystem::path(Path) / std::to_string(PageIndex)).string();
}

PageConfig::PageConfig(PageConfigPathInfo pathInfo) : _pathInfo(std::move(pathInfo)) {
  MakeLazyValues();
}

void PageConfig::MakeLazyValues() {
  auto lazy = [this](const std::string& name) {
    // The creation function holds its own copies of the name and the loader. A null result is kept
    // like any other, so a failed load isn't tried again until Dispose.
    return std::make_unique<Lazy<engine::Texture2DPtr>>(
        [name, loader = _pathInfo.loader]() -> engine::Texture2DPtr {
          if (name.empty() || !loader) return nullptr;
          return loader(name);
        });
  };
  _outline = lazy(_pathInfo.outline);
  _region = lazy(_pathInfo.region);
  _origin = lazy(_pathInfo.origin);
}

// Both pictures are loaded by this call, even when the region alone decides the size.
engine::Vector2Int PageConfig::Size() {
  return TextureUtil::GetSizeFromFirstNotNullTexture({RegionTexture(), OutlineTexture()});
}

void PageConfig::Dispose() {
  MakeLazyValues();
}

// The asset's fields are copied here once, so later changes to them take effect only after
// Dispose.
PageConfig& PageConfigSO::Config() {
  if (!_pageConfig) {
    PagePath path;
    path.PageIndex = pageIndex;
    path.textureOutLine = textureOutline;
    path.textureRegion = textureRegion;
    path.textureOrigin = textureOrigin;
    path.loader = loader ? loader : [](const std::string& name) {
      return localize::LocalizeResourceManager::Instance()->GetTextureByName(name);
    };
    _pageConfig = std::make_unique<PageConfig>(PageConfigPathInfo(path));
  }
  return *_pageConfig;
}

}  // namespace tulvi::game::sketchbook
