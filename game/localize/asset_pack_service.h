#pragma once
// IAssetPackService: the platform's asset-pack delivery service, which hands out bundles shipped as
// downloadable packs. Its operations answer asynchronously: each returns a state object that the service
// brings up to date on the main thread and the caller polls once per frame.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/io/asset_bundle.h"
#include "game/localize/bundle_request_error.h"

namespace tulvi::game::localize {

enum class EAssetPackStatus { Pending, Retrieving, Available, Loading, Loaded, Failed, WaitingForWifi };

// An operation of the service: done once isDone is set, failed when error is not NoError.
template <class T>
struct AssetPackOperation {
  bool isDone = false;
  EAssetPackErrorCode error = EAssetPackErrorCode::NoError;
  T result{};
};

// A pack's bundle being fetched.
struct AssetPackBundleRequest {
  bool isDone = false;
  EAssetPackStatus status = EAssetPackStatus::Pending;
  float downloadProgress = 0;  // 0..1
  EAssetPackErrorCode error = EAssetPackErrorCode::NoError;
  engine::AssetBundlePtr bundle;  // when done without error
};

class IAssetPackService {
 public:
  virtual ~IAssetPackService() = default;

  // Starts fetching the pack that carries bundleName and opening its bundle.
  virtual std::shared_ptr<AssetPackBundleRequest> RetrieveAssetBundleAsync(std::string_view bundleName) = 0;
  // Asks the user whether packs waiting for Wi-Fi may use cellular data; result true when accepted.
  virtual std::shared_ptr<AssetPackOperation<bool>> ShowCellularDataConfirmation() = 0;
  virtual bool IsDownloaded(std::string_view bundleName) = 0;
  virtual std::shared_ptr<AssetPackOperation<bool>> RemoveAssetPack(std::string_view bundleName) = 0;
  // The pack's download size in bytes.
  virtual std::shared_ptr<AssetPackOperation<int64_t>> GetDownloadSize(std::string_view bundleName) = 0;
};

// The service where no asset-pack delivery exists (this desktop build): every pack is unavailable.
class UnavailableAssetPackService : public IAssetPackService {
 public:
  std::shared_ptr<AssetPackBundleRequest> RetrieveAssetBundleAsync(std::string_view bundleName) override;
  std::shared_ptr<AssetPackOperation<bool>> ShowCellularDataConfirmation() override;
  bool IsDownloaded(std::string_view bundleName) override;
  std::shared_ptr<AssetPackOperation<bool>> RemoveAssetPack(std::string_view bundleName) override;
  std::shared_ptr<AssetPackOperation<int64_t>> GetDownloadSize(std::string_view bundleName) override;
};

}  // namespace tulvi::game::localize
