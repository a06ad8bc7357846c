#pragma once
// AssetBundleDownloader: fetches a bundle as a downloadable asset pack through the platform's delivery
// service instead of opening it from the application's own files. Sits beside LocalizeResourceManager;
// the start-up road does not use it. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/io/asset_bundle.h"
#include "game/localize/asset_pack_service.h"
#include "game/localize/bundle_request_error.h"

namespace tulvi::game::localize {

class AssetBundleDownloader : public engine::Component {
 public:
  using ProgressCallback = std::function<void(float progress)>;
  using ResultCallback = std::function<void(engine::AssetBundlePtr bundle, const BundleRequestError& error)>;

  // The service every downloader uses (the off-device stand-in unless one was installed). Null restores the
  // stand-in.
  static IAssetPackService& Service();
  static void SetService(std::shared_ptr<IAssetPackService> service);

  // Fetches the pack's bundle: progress 0..1 each frame while downloading; the result once done (no bundle
  // on error, with the service's error code). A pack waiting for Wi-Fi asks the user for cellular data and
  // quits the application when that is refused.
  void LoadAssetBundle(std::string_view bundleName, ProgressCallback onProgress, ResultCallback onResult);
  engine::Task CLoadAssetBundle(std::string bundleName, ProgressCallback onProgress, ResultCallback onResult);

  bool IsDownloaded(std::string_view bundleName);
  // onResult(true) when the removal reported no error.
  void RemoveAssetBundle(std::string_view bundleName, std::function<void(bool)> onResult);
  // The pack's download size, -1 on error.
  engine::Task CGetDownloadSize(std::string bundleName, std::function<void(int64_t)> onResult);

 private:
  engine::Task CRemoveAssetBundle(std::string bundleName, std::function<void(bool)> onResult);

  static inline std::shared_ptr<IAssetPackService> _service;
};

}  // namespace tulvi::game::localize
