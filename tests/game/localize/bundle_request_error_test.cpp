/*
 * Checks the message that a bundle error turns into, both for an error with no known cause and for
 * one built from an asset-pack code. The second test casts each number in a table to the enum and
 * reads the message twice, once from the derived object and once through a base reference, so both
 * routes must give the same text. Numbers that have no message must give an empty string, not the
 * base class's "unknown" text.
 */
#include <gtest/gtest.h>

#include "game/localize/bundle_request_error.h"

namespace tulvi::game::localize {
namespace {

TEST(BundleRequestErrorTest, ThePlainErrorIsUnknown) {
  BundleRequestError error;
  // The parentheses stay empty where a coded error puts its name, while GetDefaultError gives just
  // the leading words.
  EXPECT_EQ(error.GetErrorStringOrEmpty(), "Failed to Load Bundle () : unknown");
  EXPECT_EQ(error.GetDefaultError(), "Failed to Load Bundle");
  EXPECT_EQ(error.iosErrorInfo, "");
}

TEST(BundleRequestErrorTest, AssetPackCodesNameThemselves) {
  struct Case {
    int code;
    const char* text;
  };
  // The codes with a text lie between 1 and 13. The empty rows cover 0, the gaps at 5 and 6, and
  // the values just outside, 14 and -1.
  const Case cases[] = {
      {1, "Failed to Load Bundle (AppUnavailable) : The requesting app is unavailable."},
      {2, "Failed to Load Bundle (BundleUnavailable) : The requested asset pack is unavailable."},
      {3, "Failed to Load Bundle (NetworkError) : Network error. Unable to obtain asset pack details."},
      {4, "Failed to Load Bundle (AccessDenied) : Download not permitted under current device circumstances, "
          "for example the app is running in the background."},
      {7, "Failed to Load Bundle (InsufficientStorage) : Asset pack installation failed due to insufficient "
          "storage."},
      {8, "Failed to Load Bundle (AssetBundleLoadingError) : AssetBundle failed to load."},
      {9, "Failed to Load Bundle (Canceled) : The download was cancelled, likely by the user cancelling the "
          "download notification."},
      {10, "Failed to Load Bundle (InternalError) : Unknown error retrieving asset pack."},
      {11, "Failed to Load Bundle (PlayStoreNotFound) : The Play Store app is either not installed or not the "
           "official version."},
      {12, "Failed to Load Bundle (NetworkUnrestricted) : no asset packs are waiting for Wi-Fi."},
      {13, "Failed to Load Bundle (AppNotOwned) : The app isn't owned by any user on this device. An app is "
           "\"owned\" if it has been acquired from the Play Store."},
      {0, ""},
      {5, ""},
      {6, ""},
      {14, ""},
      {-1, ""},
  };
  for (const Case& c : cases) {
    AosBundleLoadErrorInfo error(static_cast<EAssetPackErrorCode>(c.code));
    EXPECT_EQ(error.GetErrorStringOrEmpty(), c.text) << c.code;
    // Code that receives errors sees them as BundleRequestError, so the call through the base must
    // still reach the derived text.
    const BundleRequestError& base = error;
    EXPECT_EQ(base.GetErrorStringOrEmpty(), c.text) << c.code;
  }
}

}  // namespace
}  // namespace tulvi::game::localize
