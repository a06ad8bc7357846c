#pragma once
// Constant: the ad network's published test identifiers, one set per platform. They are settings with these
// values (a settings file may replace them); the Android set stands in whenever a production identifier is
// empty or the build is a development build.
#include <string>

namespace tulvi::game::native {

class Constant {
 public:
  struct AdmobTestIds {
    std::string APP_ID_FOR_TEST;
    std::string BANNER_ID_FOR_TEST;
    std::string INTERSTITIAL_FOR_TEST;
    std::string REWARD_ID_FOR_TEST;
  };

  static inline AdmobTestIds AosAdmob{
      "ca-app-pub-3940256099942544~3347511713",
      "ca-app-pub-3940256099942544/6300978111",
      "ca-app-pub-3940256099942544/1033173712",
      "ca-app-pub-3940256099942544/5224354917",
  };
  static inline AdmobTestIds IosAdmob{
      "ca-app-pub-3940256099942544~1458002511",
      "ca-app-pub-3940256099942544/2934735716",
      "ca-app-pub-3940256099942544/4411468910",
      "ca-app-pub-3940256099942544/1712485313",
  };
};

}  // namespace tulvi::game::native
