#pragma once
// BundleRequestError: why the content bundle could not be had, as a text for the start-up error popup.
// AosBundleLoadErrorInfo carries the asset-pack service's error code and names it.
#include <string>
#include <string_view>

namespace tulvi::game::localize {

// Error codes of the asset-pack delivery service (0 = none).
enum class EAssetPackErrorCode : int {
  NoError = 0,
  AppUnavailable = 1,
  BundleUnavailable = 2,
  NetworkError = 3,
  AccessDenied = 4,
  InsufficientStorage = 7,
  AssetBundleLoadingError = 8,
  Canceled = 9,
  InternalError = 10,
  PlayStoreNotFound = 11,
  NetworkUnrestricted = 12,
  AppNotOwned = 13,
};

class BundleRequestError {
 public:
  static constexpr const char* DEFAULT_ERROR = "Failed to Load Bundle";

  BundleRequestError() = default;
  explicit BundleRequestError(EAssetPackErrorCode code) : aosErrorInfo(code) {}
  virtual ~BundleRequestError() = default;

  // "Failed to Load Bundle ({0}) : {1}"
  std::string errorHeader = "Failed to Load Bundle ({0}) : {1}";
  EAssetPackErrorCode aosErrorInfo = EAssetPackErrorCode::NoError;
  std::string iosErrorInfo;

  // The header with no name and "unknown" as the text.
  virtual std::string GetErrorStringOrEmpty() const;
  std::string GetDefaultError() const { return DEFAULT_ERROR; }

 protected:
  std::string FormatHeader(std::string_view name, std::string_view text) const;
};

class AosBundleLoadErrorInfo : public BundleRequestError {
 public:
  using BundleRequestError::BundleRequestError;

  // The header with the code's name and text; empty for a code without text (0, 5, 6 and unknown codes).
  std::string GetErrorStringOrEmpty() const override;

  // The name and text of a code; empty for codes without them.
  static std::string_view CodeName(EAssetPackErrorCode code);
  static std::string_view CodeText(EAssetPackErrorCode code);
};

}  // namespace tulvi::game::localize
