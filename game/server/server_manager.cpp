/*
 * Builds a form for each game-server call and passes it to the request coroutine, which posts it
 * and hands the callback a parsed record or null. Only the start-up answer is kept: OnInitResponse
 * copies it into _initResponse, and from then on the advert rules read it through the source that
 * AwakeInstance installs. Log answers just go to their callback. Pictures take another road, a
 * WebTextureCache fetch run as a coroutine on this object.
 */
#include "game/server/server_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/application.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "game/common/game_data.h"
#include "game/native/ad_rules.h"
#include "game/server/web_texture_cache.h"

namespace tulvi::game::server {

using engine::Log;

std::string ServerManager::PackageName() const {
  return std::string(engine::Application::Identifier());
}

std::string ServerManager::AppVersion() const {
  return std::string(engine::Application::Version());
}

std::string ServerManager::Language() const {
  std::string name(engine::Application::SystemLanguageName());
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

std::string ServerManager::SERVER() const {
  std::string base = engine::Settings::Global().GetString(SERVER_SETTING, DEFAULT_SERVER);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

void ServerManager::AwakeInstance() {
  // The advert rules read the start-up record's switches through this source.
  engine::Ref<ServerManager> self(this);
  _ownsAdSource = true;
  // The record is looked up at each query, not copied here, so a later successful InitRequest
  // takes effect without reinstalling the source. Until a record is stored, or once the manager is
  // gone, the rules get nullopt rather than a config of default values.
  native::AdRules::SetSource([self]() -> std::optional<native::AdRulesConfig> {
    ServerManager* manager = self.Get();
    if (!manager || !manager->_initResponse) return std::nullopt;
    const InitResponse& record = *manager->_initResponse;
    native::AdRulesConfig config;
    config.hasStatusInfo = true;
    config.useBanner = record.status_info.use_banner;
    config.useInterstitial = record.status_info.use_interstitial;
    config.admobInterval = record.admob_interval;
    return config;
  });
}

void ServerManager::OnDestroy() {
  // A second copy that removed itself never installed the source.
  if (_ownsAdSource) native::AdRules::SetSource(nullptr);
}

engine::WebForm ServerManager::BaseForm() const {
  engine::WebForm form;
  form.AddField("package_name", PackageName());
  form.AddField("os", OS());
  form.AddField("language", Language());
  form.AddField("version", AppVersion());
  form.AddField("code", static_cast<int64_t>(_versionCode));
  return form;
}

// The keys differ from BaseForm's: "package" instead of "package_name", and "country", which
// carries the language name, such as "korean".
engine::WebForm ServerManager::LogForm() const {
  engine::WebForm form;
  form.AddField("package", PackageName());
  form.AddField("os", OS());
  form.AddField("country", Language());
  return form;
}

engine::WebForm ServerManager::AdvertForm(int home, int list, int banner, int popup) const {
  engine::WebForm form = LogForm();
  form.AddField("home", static_cast<int64_t>(home));
  form.AddField("list", static_cast<int64_t>(list));
  form.AddField("banner", static_cast<int64_t>(banner));
  form.AddField("popup", static_cast<int64_t>(popup));
  return form;
}

void ServerManager::LogRequest(const std::string& url, const engine::WebForm& form) const {
  Log::Info("<color=blue>Request :</color> url:{}\n{}", url, form.Encode());
}

std::string ServerManager::Failure(const engine::WebResponse& response) {
  // An empty string is the sign of success for CRequestToServer, so a failed answer without an
  // error text needs the fallback words; otherwise its body would be parsed as a record.
  if (response.Succeeded()) return {};
  return response.error.empty() ? "the request failed" : response.error;
}

void ServerManager::InitRequest(RecordCallback<InitResponse> callback) {
  RequestToServer<InitResponse>(SERVER() + INIT_PATH, BaseForm(),
                                [this, callback = std::move(callback)](const InitResponse* record) {
                                  // Storing comes first, so the callback can already use
                                  // initResponse() and InitTime(). The record pointer refers to a
                                  // local of the request coroutine: a callback that needs the data
                                  // later must copy it.
                                  OnInitResponse(record);
                                  if (callback) callback(record);
                                });
}

void ServerManager::OnInitResponse(const InitResponse* record) {
  _initTime = engine::Time::GameTime();
  if (!record) return;
  // A failed request has returned above, so a record from an earlier success stays in force,
  // together with its two fixed dates.
  _initResponse = *record;
  // A changed date restarts the promotional popup rotation; "0" forgets the stored one.
  common::GameData::SetEventFixedTime(
      record->event_info.empty() ? "0" : std::to_string(record->event_info.front().fix_date));
  // Only the first entry counts: popups with fix_date 7 and 9 store "7".
  common::GameData::SetAppFixedTime(
      record->popup_list.empty() ? "0" : std::to_string(record->popup_list.front().fix_date));
}

void ServerManager::LogShowRequest(int home, int list, int banner, int popup, std::string_view popupPackage,
                                   RecordCallback<LogResponse> callback) {
  engine::WebForm form = AdvertForm(home, list, banner, popup);
  form.AddField("popup_package", std::string(popupPackage));
  RequestToServer<LogResponse>(SERVER() + SHOW_PATH, std::move(form), std::move(callback));
}

void ServerManager::LogClickRequest(int home, int list, int banner, int popup, std::string_view clickPackage,
                                    RecordCallback<LogResponse> callback) {
  engine::WebForm form = AdvertForm(home, list, banner, popup);
  form.AddField("click_package", std::string(clickPackage));
  RequestToServer<LogResponse>(SERVER() + CLICK_PATH, std::move(form), std::move(callback));
}

void ServerManager::LogEventRequest(std::string_view eventName, std::string_view type,
                                    RecordCallback<LogResponse> callback) {
  engine::WebForm form = LogForm();
  form.AddField("event_name", std::string(eventName));
  form.AddField("type", std::string(type));
  RequestToServer<LogResponse>(SERVER() + EVENT_PATH, std::move(form), std::move(callback));
}

void ServerManager::DownloadTexture(std::string url, TextureCallback callback) {
  if (_showLog) Log::Info("<color=blue>GetTexture :</color> {}", url);
  // Answered before Instance() is called, so an empty address does not bring a cache object into
  // being. The callback runs inside this call here, but later when a download is needed, so
  // callers must cope with both.
  if (url.empty()) {
    if (callback) callback(nullptr);
    return;
  }
  WebTextureCache* cache = WebTextureCache::Instance();
  if (!cache) {
    if (callback) callback(nullptr);
    return;
  }
  // The fetch runs on this object, whereas the cache's own GetTexture would start it on the cache.
  // The lambda keeps its own copy of url for the log line.
  StartCoroutine(cache->CGetTexture(
      url, [this, url, callback = std::move(callback)](bool usedCache, engine::Texture2DPtr texture) {
        if (_showLog) Log::Info("<color=green>{} :</color> {}", usedCache ? "Cache" : "Download", url);
        if (callback) callback(std::move(texture));
      }));
}

void ServerManager::DownloadSprite(std::string url, SpriteCallback callback) {
  DownloadTexture(url, [url, callback = std::move(callback)](engine::Texture2DPtr texture) {
    // A null texture ends the matter here; going on to GetSprite would start a second download of
    // a picture that has just failed.
    WebTextureCache* cache = texture ? WebTextureCache::Instance() : nullptr;
    if (!cache) {
      if (callback) callback(nullptr);
      return;
    }
    // GetSprite fetches the address again, but the first pass has left a copy in memory or on
    // disk, so this one normally ends without a download.
    cache->GetSprite(url, callback);
  });
}

}  // namespace tulvi::game::server
