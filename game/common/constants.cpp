/*
 * Builds page asset names from per-category patterns, and the legal-page addresses from a setting.
 * The configured base loses its trailing slashes, then has to pass a scheme test and a shape test;
 * failing either one logs a warning and gives the default. ServiceUrl and PrivacyUrl keep their
 * first result in a static, so a later change of the setting or the language does not reach them.
 */
#include "game/common/constants.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace tulvi::game::common {

using engine::ESystemLanguage;
using engine::Log;

namespace {

bool IsLoopbackHttp(std::string_view url) {
  constexpr std::string_view HTTP = "http://";
  if (!url.starts_with(HTTP)) return false;
  std::string_view rest = url.substr(HTTP.size());
  for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
    if (!rest.starts_with(host)) continue;
    // The host name has to end here or be followed by a port or a path; otherwise a longer name
    // that merely begins with "localhost" would match.
    std::string_view after = rest.substr(host.size());
    if (after.empty() || after.front() == ':' || after.front() == '/') return true;
  }
  return false;
}

// Only a scheme and a host (and port): no path, query, credentials or white space.
bool IsPlainOrigin(std::string_view url) {
  size_t start = url.find("://");
  if (start == std::string_view::npos) return false;
  std::string_view host = url.substr(start + 3);
  if (host.empty()) return false;
  for (char c : host) {
    // The cast keeps bytes above 127 from being negative where char is signed, which would make
    // them count as white space.
    if (c == '/' || c == '?' || c == '#' || c == '@' || c == '\\' || static_cast<unsigned char>(c) <= ' ')
      return false;
  }
  return true;
}

}  // namespace

std::string Constants::Bundle::Sketchbook::PageName(int category, int pictureIndex) {
  if (category < 0 || category >= static_cast<int>(Game.size())) return {};
  return fmt::format(fmt::runtime(Game[category]), pictureIndex);
}

std::string Constants::LegalPageUrl(std::string_view base, ESystemLanguage language, ELegalPage page) {
  const char* region = language == ESystemLanguage::Korean ? "kr" : "en";
  const char* name = page == ELegalPage::Service ? "service" : "privacy";
  return fmt::format("{}/policy/{}/{}", base, region, name);
}

std::string Constants::LegalPagesBase() {
  std::string url = engine::Settings::Global().GetString(LEGAL_PAGES_SETTING, DEFAULT_LEGAL_PAGES_URL);
  while (url.size() > 1 && url.back() == '/') url.pop_back();
  // Trailing slashes have to be gone by this point, because IsPlainOrigin refuses any '/' after
  // the "://".
  bool allowed = (url.starts_with("https://") || IsLoopbackHttp(url)) && IsPlainOrigin(url);
  if (!allowed) {
    Log::Warning("{} \"{}\" is not an https scheme and host; using {}", LEGAL_PAGES_SETTING, url,
                 DEFAULT_LEGAL_PAGES_URL);
    return DEFAULT_LEGAL_PAGES_URL;
  }
  return url;
}

const std::string& Constants::ServiceUrl() {
  static const std::string url =
      LegalPageUrl(LegalPagesBase(), engine::Application::SystemLanguage(), ELegalPage::Service);
  return url;
}

const std::string& Constants::PrivacyUrl() {
  static const std::string url =
      LegalPageUrl(LegalPagesBase(), engine::Application::SystemLanguage(), ELegalPage::Privacy);
  return url;
}

}  // namespace tulvi::game::common
