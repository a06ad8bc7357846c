#pragma once
// AdRules: the advertising switches of the game server's start-up record, as the advert rules read them.
// The server client installs the source once it holds the record; until then there is no record, and no
// advert is ever requested.
#include <cstdint>
#include <functional>
#include <optional>

namespace tulvi::game::native {

struct AdRulesConfig {
  // False when the record came without its status_info part.
  bool hasStatusInfo = false;
  int useBanner = 0;          // status_info.use_banner: 1 = banners on
  int useInterstitial = 0;    // status_info.use_interstitial: 1 = interstitials on
  int64_t admobInterval = 0;  // admob_interval: minimum milliseconds between two interstitials
};

class AdRules {
 public:
  using Source = std::function<std::optional<AdRulesConfig>()>;

  // The current record's switches; nullopt while there is no start-up record (or no source).
  static std::optional<AdRulesConfig> Current();
  // Installs where the switches are read from (main thread); null removes it.
  static void SetSource(Source source);

 private:
  static inline Source _source;
};

}  // namespace tulvi::game::native
