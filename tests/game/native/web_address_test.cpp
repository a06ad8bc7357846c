/*
 * Checks which addresses may be handed to a browser: http or https in any letter case, with
 * something after the slashes and no spaces or control characters.
 */
#include <gtest/gtest.h>

#include "game/native/web_address.h"

namespace tulvi::game::native {
namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesAreBrowsable) {
  for (const char* url : {"https://example.com", "http://example.com/a?b=c", "HtTpS://EXAMPLE.com/x#y",
                          "https://example.com/$(reboot)"}) {
    EXPECT_TRUE(WebAddress::IsBrowsable(url)) << url;
  }
  // Nothing is trimmed, so a leading space is a refusal, and "httpss" shows that the scheme must
  // match in full.
  for (const char* url :
       {"", "example.com", "https://", "http://", "file:///etc/passwd", "javascript:alert(1)",
        "ftp://example.com", "market://details?id=x", "mailto:a@example.com", " https://example.com",
        "https://exa mple.com", "https://example.com/\n", "https://example.com/\x7F", "-https://example.com",
        "httpss://example.com"}) {
    EXPECT_FALSE(WebAddress::IsBrowsable(url)) << url;
  }
}

}  // namespace
}  // namespace tulvi::game::native
