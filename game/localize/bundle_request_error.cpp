/*
 * Turns asset-pack error codes into names and readable messages. A fixed table maps each known
 * code to its name and text, and the error classes insert these into a copy of their header
 * pattern. Codes missing from the table give empty strings, which callers can test for.
 */
#include "game/localize/bundle_request_error.h"

#include <array>

namespace tulvi::game::localize {

namespace {

// The views point at string literals, so they stay valid for the whole run and can be handed out
// without copying.
struct CodeInfo {
  EAssetPackErrorCode code;
  std::string_view name;
  std::string_view text;
};

// The array size must match the number of entries. A larger size would add zeroed entries whose
// code equals NoError, and Find would then report a match for it.
constexpr std::array<CodeInfo, 11> CODES = {{
    {EAssetPackErrorCode::AppUnavailable, "AppUnavailable", "The requesting app is unavailable."},
    {EAssetPackErrorCode::BundleUnavailable, "BundleUnavailable", "The requested asset pack is unavailable."},
    {EAssetPackErrorCode::NetworkError, "NetworkError", "Network error. Unable to obtain asset pack details."},
    {EAssetPackErrorCode::AccessDenied, "AccessDenied",
     "Download not permitted under current device circumstances, for example the app is running in the "
     "background."},
    {EAssetPackErrorCode::InsufficientStorage, "InsufficientStorage",
     "Asset pack installation failed due to insufficient storage."},
    {EAssetPackErrorCode::AssetBundleLoadingError, "AssetBundleLoadingError", "AssetBundle failed to load."},
    {EAssetPackErrorCode::Canceled, "Canceled",
     "The download was cancelled, likely by the user cancelling the download notification."},
    {EAssetPackErrorCode::InternalError, "InternalError", "Unknown error retrieving asset pack."},
    {EAssetPackErrorCode::PlayStoreNotFound, "PlayStoreNotFound",
     "The Play Store app is either not installed or not the official version."},
    {EAssetPackErrorCode::NetworkUnrestricted, "NetworkUnrestricted", "no asset packs are waiting for Wi-Fi."},
    {EAssetPackErrorCode::AppNotOwned, "AppNotOwned",
     "The app isn't owned by any user on this device. An app is \"owned\" if it has been acquired from the "
     "Play Store."},
}};

// The result points into the static table and needs no release; null means the code has no entry.
const CodeInfo* Find(EAssetPackErrorCode code) {
  for (const CodeInfo& info : CODES) {
    if (info.code == code) return &info;
  }
  return nullptr;
}

// Replaces the first "{n}" of the pattern by value (the header is the system's own text, not a format
// string from outside).
void ReplacePlaceholder(std::string& text, std::string_view placeholder, std::string_view value) {
  const size_t at = text.find(placeholder);
  // A header without the placeholder is left unchanged, so that part is simply absent from the
  // message.
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string BundleRequestError::FormatHeader(std::string_view name, std::string_view text) const {
  std::string result = errorHeader;
  // {1} first, so a name that happens to hold "{1}" is not replaced again.
  ReplacePlaceholder(result, "{1}", text);
  // In the default header {0} stands before the inserted text, so the first match is the header's
  // own even if the text contains "{0}".
  ReplacePlaceholder(result, "{0}", name);
  return result;
}

std::string BundleRequestError::GetErrorStringOrEmpty() const {
  // With the default header this gives "Failed to Load Bundle () : unknown", whatever aosErrorInfo
  // holds.
  return FormatHeader("", "unknown");
}

std::string AosBundleLoadErrorInfo::GetErrorStringOrEmpty() const {
  const CodeInfo* info = Find(aosErrorInfo);
  if (!info) return {};
  // NetworkError, for example, gives "Failed to Load Bundle (NetworkError) : Network error. Unable
  // to obtain asset pack details."
  return FormatHeader(info->name, info->text);
}

std::string_view AosBundleLoadErrorInfo::CodeName(EAssetPackErrorCode code) {
  const CodeInfo* info = Find(code);
  return info ? info->name : std::string_view{};
}

std::string_view AosBundleLoadErrorInfo::CodeText(EAssetPackErrorCode code) {
  const CodeInfo* info = Find(code);
  return info ? info->text : std::string_view{};
}

}  // namespace tulvi::game::localize
