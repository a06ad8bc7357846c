/*
 * Stands in for a delivery service by answering every request at once with a failure. The state
 * objects are returned already done, so callers polling isDone go straight to their error
 * handling.
 */
#include "game/localize/asset_pack_service.h"

namespace tulvi::game::localize {

namespace {

template <class T>
std::shared_ptr<AssetPackOperation<T>> Failed(EAssetPackErrorCode error, T result = {}) {
  auto op = std::make_shared<AssetPackOperation<T>>();
  // Setting isDone before returning matters: nothing updates this object later, and a caller
  // waiting on it would never resume.
  op->isDone = true;
  op->error = error;
  op->result = result;
  return op;
}

}  // namespace

std::shared_ptr<AssetPackBundleRequest> UnavailableAssetPackService::RetrieveAssetBundleAsync(
    std::string_view) {
  auto request = std::make_shared<AssetPackBundleRequest>();
  request->isDone = true;
  request->status = EAssetPackStatus::Failed;
  request->error = EAssetPackErrorCode::BundleUnavailable;
  return request;
}

std::shared_ptr<AssetPackOperation<bool>> UnavailableAssetPackService::ShowCellularDataConfirmation() {
  // This code means that no pack is waiting for Wi-Fi, which holds here because no request ever
  // gets that status.
  return Failed<bool>(EAssetPackErrorCode::NetworkUnrestricted, false);
}

bool UnavailableAssetPackService::IsDownloaded(std::string_view) {
  return false;
}

std::shared_ptr<AssetPackOperation<bool>> UnavailableAssetPackService::RemoveAssetPack(std::string_view) {
  return Failed<bool>(EAssetPackErrorCode::BundleUnavailable, false);
}

std::shared_ptr<AssetPackOperation<int64_t>> UnavailableAssetPackService::GetDownloadSize(std::string_view) {
  return Failed<int64_t>(EAssetPackErrorCode::BundleUnavailable, -1);
}

}  // namespace tulvi::game::localize
