#pragma once
// A colouring page and its optional capabilities. A page object offers any subset of the interfaces
// below; callers ask for each through PageExtensions, which also checks that the texture exists.
//
//   engine::TexturePtr outline;
//   if (PageExtensions::HasOutlineTexture(page, outline)) ...
//
// PageConfigSO is the data asset of one page in the content bundle ("0_Sketch_Habit" ...): the bundle
// names of its three pictures. Its PageConfig loads each picture on first use and keeps it until the
// page is disposed.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/io/record.h"
#include "engine/render/material_property_block.h"
#include "engine/render/texture.h"
#include "game/sketchbook/canvas/lazy.h"

namespace tulvi::game::sketchbook {

class IPageConfig {
 public:
  virtual ~IPageConfig() = default;
  // Pixel size of the page.
  virtual engine::Vector2Int Size() = 0;
  // Drops what the page loaded; it loads again when asked.
  virtual void Dispose() {}
};
class IOutlineTexture {
 public:
  virtual ~IOutlineTexture() = default;
  virtual engine::TexturePtr OutlineTexture() = 0;
};
class IRegionTexture {
 public:
  virtual ~IRegionTexture() = default;
  virtual engine::Texture2DPtr RegionTexture() = 0;
};
class IOriginTexture {
 public:
  virtual ~IOriginTexture() = default;
  virtual engine::Texture2DPtr OriginTexture() = 0;
};
class IStartTexture {
 public:
  virtual ~IStartTexture() = default;
  virtual engine::TexturePtr StartTexture() = 0;
};

using PageConfigPtr = std::shared_ptr<IPageConfig>;

class PageExtensions {
 public:
  // True when the page offers the capability and its texture exists; out gets the texture (or null).
  static bool HasOutlineTexture(IPageConfig* page, engine::TexturePtr& out);
  static bool HasRegionTexture(IPageConfig* page, engine::Texture2DPtr& out);
  static bool HasOriginTexture(IPageConfig* page, engine::Texture2DPtr& out);
  static bool HasStartTexture(IPageConfig* page, engine::TexturePtr& out);
};

// Loads a page picture by its bundle name; null when it cannot.
using PageTextureLoader = std::function<engine::Texture2DPtr(const std::string& name)>;

struct PagePath {
  std::string Path = "sketchbook_";
  int PageIndex = 0;
  std::string textureOutLine, textureRegion, textureOrigin;
  PageTextureLoader loader;

  // Path joined with the decimal page index by the platform's separator.
  std::string FullLocalPath() const;
};

// The three pictures of a PagePath.
struct PageConfigPathInfo {
  explicit PageConfigPathInfo(const PagePath& path)
      : outline(path.textureOutLine),
        region(path.textureRegion),
        origin(path.textureOrigin),
        loader(path.loader) {}
  std::string outline, region, origin;
  PageTextureLoader loader;
};

class PageConfig : public IPageConfig, public IOutlineTexture, public IRegionTexture, public IOriginTexture {
 public:
  explicit PageConfig(PageConfigPathInfo pathInfo);

  // The first present of (region, outline); 1 x 1 with an error when both are missing.
  engine::Vector2Int Size() override;
  void Dispose() override;
  engine::TexturePtr OutlineTexture() override { return _outline->Value(); }
  engine::Texture2DPtr RegionTexture() override { return _region->Value(); }
  engine::Texture2DPtr OriginTexture() override { return _origin->Value(); }

 private:
  void MakeLazyValues();

  PageConfigPathInfo _pathInfo;
  std::unique_ptr<Lazy<engine::Texture2DPtr>> _outline, _region, _origin;
};

class PageConfigSO : public engine::DataAsset,
                     public IPageConfig,
                     public IOutlineTexture,
                     public IRegionTexture,
                     public IOriginTexture {
 public:
  // Bundle names of the pictures, 996 x 544.
  std::string textureOutline, textureRegion, textureOrigin;
  int pageIndex = 0;
  TULVI_FIELDS(textureOutline, textureRegion, textureOrigin, pageIndex)

  // Where the pictures come from; the content bundle (LocalizeResourceManager) when empty.
  PageTextureLoader loader;

  engine::Vector2Int Size() override { return Config().Size(); }
  void Dispose() override { _pageConfig.reset(); }
  engine::TexturePtr OutlineTexture() override { return Config().OutlineTexture(); }
  engine::Texture2DPtr RegionTexture() override { return Config().RegionTexture(); }
  engine::Texture2DPtr OriginTexture() override { return Config().OriginTexture(); }

 private:
  PageConfig& Config();

  std::unique_ptr<PageConfig> _pageConfig;
};

}  // namespace tulvi::game::sketchbook
