#pragma once
// WebAddress: which addresses the off-device bridge hands to the desktop's browser.
#include <string_view>

namespace tulvi::game::native {

class WebAddress {
 public:
  // True for an address with the scheme http or https (any case), something after "://" and no spaces or
  // control characters. Anything else (files, scripts, app links) is never opened.
  static bool IsBrowsable(std::string_view url);
};

}  // namespace tulvi::game::native
