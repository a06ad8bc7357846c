#pragma once
// ServerManager: the application's only client of its game server. At start-up it fetches the start-up
// record that steers the run (maintenance, minimum version, adverts, consent, legal pages, promotions, the
// server's clock); it posts the three promotion log records; and it is the way screens download remote
// pictures (through WebTextureCache). Requests are form POSTs answered with JSON; each has the web
// client's time-out (setting "web_timeout_seconds") and then fails. Main thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/log.h"
#include "engine/io/record_reader.h"
#include "engine/io/web_form.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/common/persistent_singleton.h"
#include "game/server/init_response.h"
#include "game/server/server_text_bounds.h"
#include "game/server/web_request_wait.h"

namespace tulvi::game::server {

class ServerManager : public common::PersistentSingleton<ServerManager> {
 public:
  // Setting key of the game server's base address (--server); a web address with an explicit port.
  static constexpr const char* SERVER_SETTING = "server_url";
  static constexpr const char* DEFAULT_SERVER = "https://api.vornik.com:443";
  static constexpr const char* INIT_PATH = "/rpc/mobile/other/main/init/v2";
  static constexpr const char* SHOW_PATH = "/rpc/mobile/advertise/show";
  static constexpr const char* CLICK_PATH = "/rpc/mobile/advertise/click";
  static constexpr const char* EVENT_PATH = "/rpc/mobile/advertise/event";

  template <class T>
  using RecordCallback = std::function<void(const T* record)>;  // null: the request failed
  using TextureCallback = std::function<void(engine::Texture2DPtr texture)>;
  using SpriteCallback = std::function<void(engine::SpritePtr sprite)>;

  // The start-up record; absent until the start-up request has succeeded.
  const std::optional<InitResponse>& initResponse() const { return _initResponse; }
  // When true, requests, answers and downloads are logged (development builds).
  bool ShowLog() const { return _showLog; }
  void SetShowLog(bool show) { _showLog = show; }
  // The app's version code, sent with the start-up request (from the native bridge at start-up).
  int VersionCode() const { return _versionCode; }
  void SetVersionCode(int code) { _versionCode = code; }
  std::string PackageName() const;
  std::string AppVersion() const;
  // The system language's engine name in lower case ("korean", "english", "chinesesimplified").
  std::string Language() const;
  std::string OS() const { return "android"; }
  // The base address, without a trailing '/'.
  std::string SERVER() const;
  // Engine time (seconds) at which the start-up record arrived.
  float InitTime() const { return _initTime; }

  // The start-up request: stores the record (and its arrival time), updates the two fixed dates of the
  // promotions, then runs callback with the record (null when it failed).
  void InitRequest(RecordCallback<InitResponse> callback);
  // A promotion was shown / tapped; an event popup was shown ("show") or tapped ("click").
  void LogShowRequest(int home, int list, int banner, int popup, std::string_view popupPackage,
                      RecordCallback<LogResponse> callback = {});
  void LogClickRequest(int home, int list, int banner, int popup, std::string_view clickPackage,
                       RecordCallback<LogResponse> callback = {});
  void LogEventRequest(std::string_view eventName, std::string_view type,
                       RecordCallback<LogResponse> callback = {});

  // A remote picture through the web texture cache; an empty address gives no texture at once.
  void DownloadTexture(std::string url, TextureCallback callback);
  // The same picture as a sprite with a centred pivot.
  void DownloadSprite(std::string url, SpriteCallback callback);

  // The generic request runner: posts form (or the base form) to url and reads the JSON answer into T.
  template <class T>
  void RequestToServer(std::string url, RecordCallback<T> callback) {
    RequestToServer<T>(std::move(url), BaseForm(), std::move(callback));
  }
  template <class T>
  void RequestToServer(std::string url, engine::WebForm form, RecordCallback<T> callback) {
    StartCoroutine(CRequestToServer<T>(std::move(url), std::move(form), std::move(callback)));
  }
  template <class T>
  engine::Task CRequestToServer(std::string url, engine::WebForm form, RecordCallback<T> callback);

  // The start-up form: package_name, os, language, version, code.
  engine::WebForm BaseForm() const;
  // package, os, country: the start of the three log forms.
  engine::WebForm LogForm() const;
  // The log form plus where the advert stood: home, list, banner, popup (the show and click forms).
  engine::WebForm AdvertForm(int home, int list, int banner, int popup) const;

  // An answer's body as a record; nothing (logged) when it is not JSON for T. A start-up record must carry
  // its status_info; its texts are brought within bounds (ServerTextBounds).
  template <class T>
  static std::optional<T> ReadAnswer(std::string_view body);

 protected:
  void AwakeInstance() override;
  void OnDestroy() override;

 private:
  void LogRequest(const std::string& url, const engine::WebForm& form) const;
  // The failure text of an answer, or empty when it can be read.
  static std::string Failure(const engine::WebResponse& response);
  void OnInitResponse(const InitResponse* record);

  std::optional<InitResponse> _initResponse;
  bool _showLog = false;
  int _versionCode = 0;
  float _initTime = 0;
  bool _ownsAdSource = false;
};

template <class T>
std::optional<T> ServerManager::ReadAnswer(std::string_view body) {
  if constexpr (std::is_same_v<T, InitResponse>) {
    // Everything the start-up road decides on lives in status_info: a record without it is unusable.
    auto json = engine::RecordReader::ParseJson(body, "start-up record");
    if (!json) return std::nullopt;
    auto status = json->is_object() ? json->find("status_info") : json->end();
    if (!json->is_object() || status == json->end() || !status->is_object()) {
      engine::Log::Error("start-up record: no status_info");
      return std::nullopt;
    }
  }
  std::optional<T> record = engine::RecordReader::Parse<T>(body, "server answer");
  if constexpr (std::is_same_v<T, InitResponse>) {
    if (record) ServerTextBounds::Apply(*record);
  }
  return record;
}

template <class T>
engine::Task ServerManager::CRequestToServer(std::string url, engine::WebForm form,
                                             RecordCallback<T> callback) {
  if (_showLog) LogRequest(url, form);
  WebRequestWait wait;
  wait.Start([&url, &form](engine::HttpClient& client, engine::WebCallback done) {
    return client.PostForm(url, form, std::move(done));
  });
  co_await engine::WaitUntil(wait.Condition());
  engine::WebResponse& response = wait.Response();
  std::optional<T> record;
  if (std::string failure = Failure(response); !failure.empty()) {
    engine::Log::Error("<color=red>Error :</color> {}", failure);
  } else {
    if (_showLog) engine::Log::Info("<color=green>Response :</color> {}", response.Text());
    record = ReadAnswer<T>(response.Text());
  }
  if (callback) callback(record ? &*record : nullptr);
}

}  // namespace tulvi::game::server
