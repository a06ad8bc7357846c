/*
 * Runs asset-pack requests as coroutines that poll the service's state objects frame by frame and
 * then report through callbacks. The service is shared by all downloaders and looked up anew for
 * each operation. A download loops until its request is done, pausing to ask for consent when it
 * waits for Wi-Fi, and finally hands over either the bundle or the error code.
 */
#include "game/localize/asset_bundle_downloader.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace tulvi::game::localize {

using engine::Log;

IAssetPackService& AssetBundleDownloader::Service() {
  if (!_service) _service = std::make_shared<UnavailableAssetPackService>();
  return *_service;
}

void AssetBundleDownloader::SetService(std::shared_ptr<IAssetPackService> service) {
  _service = std::move(service);
}

void AssetBundleDownloader::LoadAssetBundle(std::string_view bundleName, ProgressCallback onProgress,
                                            ResultCallback onResult) {
  // The name is copied into a string because the coroutine can outlive the characters behind the
  // caller's view.
  StartCoroutine(CLoadAssetBundle(std::string(bundleName), std::move(onProgress), std::move(onResult)));
}

// Conditions of the waits below capture plain pointers to state the frame itself holds: a capture that owns
// something (a shared pointer) inside a co_await expression is destroyed twice by GCC 12.
engine::Task AssetBundleDownloader::CLoadAssetBundle(std::string bundleName, ProgressCallback onProgress,
                                                     ResultCallback onResult) {
  std::shared_ptr<AssetPackBundleRequest> request = Service().RetrieveAssetBundleAsync(bundleName);
  // Even a request that is already done waits a frame here, so its result is not delivered in the
  // same frame as the request.
  co_await engine::WaitForNextFrame();
  while (!request->isDone) {
    if (request->status == EAssetPackStatus::WaitingForWifi) {
      std::shared_ptr<AssetPackOperation<bool>> confirm = Service().ShowCellularDataConfirmation();
      co_await engine::WaitUntil([op = confirm.get()] { return op->isDone; });
      // A failed confirmation counts as a refusal. This path ends without calling onResult.
      if (confirm->error != EAssetPackErrorCode::NoError || !confirm->result) {
        // Without Wi-Fi and without consent to cellular data the pack can never arrive.
        engine::Application::Quit();
        co_return;
      }
      // After consent the status may still read WaitingForWifi for a while; without this wait the
      // loop would ask the user again.
      co_await engine::WaitWhile([r = request.get()] { return r->status == EAssetPackStatus::WaitingForWifi; });
    }
    // The loop ends as soon as isDone is seen, so callers should not count on a last report of 1.
    if (onProgress) onProgress(request->downloadProgress);
    co_await engine::WaitForNextFrame();
  }
  if (request->error != EAssetPackErrorCode::NoError) {
    const std::string_view name = AosBundleLoadErrorInfo::CodeName(request->error);
    // A code missing from the name table, such as 5, is logged as its number.
    if (name.empty()) {
      Log::Error("LoadAssetBundle Error : {}", static_cast<int>(request->error));
    } else {
      Log::Error("LoadAssetBundle Error : {}", name);
    }
    co_await engine::WaitForNextFrame();
  }
  // Built on success too, then holding NoError. It lives in this coroutine's frame, so a callback
  // that needs it later must copy it.
  const AosBundleLoadErrorInfo error(request->error);
  engine::AssetBundlePtr bundle =
      request->error == EAssetPackErrorCode::NoError ? request->bundle : engine::AssetBundlePtr{};
  if (onResult) onResult(std::move(bundle), error);
}

bool AssetBundleDownloader::IsDownloaded(std::string_view bundleName) {
  return Service().IsDownloaded(bundleName);
}

void AssetBundleDownloader::RemoveAssetBundle(std::string_view bundleName, std::function<void(bool)> onResult) {
  StartCoroutine(CRemoveAssetBundle(std::string(bundleName), std::move(onResult)));
}

engine::Task AssetBundleDownloader::CRemoveAssetBundle(std::string bundleName,
                                                       std::function<void(bool)> onResult) {
  std::shared_ptr<AssetPackOperation<bool>> op = Service().RemoveAssetPack(bundleName);
  co_await engine::WaitUntil([o = op.get()] { return o->isDone; });
  if (onResult) onResult(op->error == EAssetPackErrorCode::NoError);
}

engine::Task AssetBundleDownloader::CGetDownloadSize(std::string bundleName,
                                                     std::function<void(int64_t)> onResult) {
  std::shared_ptr<AssetPackOperation<int64_t>> op = Service().GetDownloadSize(bundleName);
  co_await engine::WaitUntil([o = op.get()] { return o->isDone; });
  // The error decides, whatever result holds, so 0 remains a genuine size.
  if (onResult) onResult(op->error == EAssetPackErrorCode::NoError ? op->result : -1);
}

}  // namespace tulvi::game::localize
