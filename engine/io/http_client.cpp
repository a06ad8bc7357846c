/*
 * Runs web requests on one libcurl multi handle, driven by hand from Pump. The public request
 * methods funnel into Start, which fills a Transfer and files it in _transfers under its id;
 * libcurl feeds it through OnHeader and OnBody during Pump. Finish turns a completed transfer into
 * a WebResponse and queues its id in _finished, and the same Pump passes the response to the
 * callback and drops the Transfer. An address refused in Start goes through the same queue.
 */
#include "engine/io/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/io/image_codec.h"

namespace tulvi::engine {

// libcurl holds raw pointers to this object, its body and its errorBuffer, so it must stay at one
// address while the request runs. Living behind a unique_ptr, it can be handed to the map without
// moving.
struct HttpClient::Transfer {
  WebRequestId id = 0;
  EKind kind = EKind::Bytes;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // the POST body; libcurl reads it in place
  WebCallback done;
  size_t cap = 0;
  bool tooLarge = false;
  std::string statusLine;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  WebResponse response;
  bool complete = false;

  // The handle goes before the header list, because libcurl does not copy the list. A handle still
  // attached to the multi handle must be detached first, as Cancel and CancelAll do.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

CURLM* Multi(void* m) {
  return static_cast<CURLM*>(m);
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// True for an address libcurl can parse whose scheme is http or https.
bool IsWebAddress(const std::string& url, std::string* reason) {
  CURLU* parsed = curl_url();
  // With no flags set, an address without a scheme is an error; libcurl does not guess http for
  // it.
  const CURLUcode code = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
  bool ok = code == CURLUE_OK;
  if (!ok) {
    *reason = std::string("not a valid address: ") + curl_url_strerror(code);
  } else {
    char* scheme = nullptr;
    curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
    const std::string s = scheme ? scheme : "";
    curl_free(scheme);
    ok = s == "http" || s == "https";
    if (!ok) *reason = "only http and https addresses are allowed";
  }
  curl_url_cleanup(parsed);
  return ok;
}

}  // namespace

HttpClient* HttpClient::Default() {
  Engine* engine = Engine::Current();
  if (!engine) {
    Log::Error("web requests need a running engine");
    return nullptr;
  }
  if (HttpClient* client = engine->GetSystem<HttpClient>()) return client;
  return &engine->AddSystem(std::make_unique<HttpClient>(FromSettings(Settings::Global())),
                            {EFramePhase::FrameStart});
}

HttpClientSettings HttpClient::FromSettings(const Settings& settings) {
  HttpClientSettings s;
  const double timeout = settings.GetDouble(TIMEOUT_KEY, s.timeoutSeconds);
  // Zero, negative, infinite and NaN values keep the default: NaN fails the comparison, infinity
  // fails isfinite.
  if (timeout > 0 && std::isfinite(timeout)) {
    s.timeoutSeconds = timeout;
  } else {
    Log::Warning("{} must be a positive number of seconds; using {}", TIMEOUT_KEY, s.timeoutSeconds);
  }
  const int64_t cap = settings.GetInt64(MAX_RESPONSE_KEY, static_cast<int64_t>(s.maxResponseBytes));
  if (cap > 0) {
    s.maxResponseBytes = static_cast<size_t>(cap);
  } else {
    Log::Warning("{} must be a positive number of bytes; using {}", MAX_RESPONSE_KEY, s.maxResponseBytes);
  }
  const int redirects = settings.GetInt(MAX_REDIRECTS_KEY, static_cast<int>(s.maxRedirects));
  if (redirects >= 0) {
    s.maxRedirects = redirects;
  } else {
    Log::Warning("{} must be 0 or more; using {}", MAX_REDIRECTS_KEY, s.maxRedirects);
  }
  return s;
}

HttpClient::HttpClient(HttpClientSettings settings) : _settings(std::move(settings)) {
  GlobalInit();
  _multi = curl_multi_init();
  if (!_multi) Log::Error("web requests are unavailable: libcurl does not start");
}

HttpClient::~HttpClient() {
  CancelAll();
  if (_multi) curl_multi_cleanup(Multi(_multi));
}

WebRequestId HttpClient::PostForm(std::string url, const WebForm& form, WebCallback done) {
  return Start(EKind::Post, std::move(url), form.Encode(), _settings.timeoutSeconds, std::move(done));
}

WebRequestId HttpClient::Head(std::string url, double timeoutSeconds, WebCallback done) {
  return Start(EKind::Head, std::move(url), {}, timeoutSeconds, std::move(done));
}

WebRequestId HttpClient::GetBytes(std::string url, WebCallback done) {
  return Start(EKind::Bytes, std::move(url), {}, _settings.timeoutSeconds, std::move(done));
}

WebRequestId HttpClient::GetTexture(std::string url, WebCallback done) {
  return Start(EKind::Texture, std::move(url), {}, _settings.timeoutSeconds, std::move(done));
}

// Builds the Transfer and hands it to libcurl. The id is returned even when the request could not
// be started; the reason is then in response.error.
WebRequestId HttpClient::Start(EKind kind, std::string url, std::string body, double timeoutSeconds,
                               WebCallback done) {
  auto t = std::make_unique<Transfer>();
  const WebRequestId id = _nextId++;
  t->id = id;
  t->kind = kind;
  t->body = std::move(body);
  t->done = std::move(done);
  t->cap = _settings.maxResponseBytes;
  t->response.id = id;
  t->response.url = url;

  std::string reason;
  if (!_multi) reason = "libcurl is unavailable";
  if (reason.empty()) IsWebAddress(url, &reason);
  if (reason.empty()) {
    t->easy = curl_easy_init();
    if (!t->easy) reason = "libcurl cannot create a request";
  }
  if (!reason.empty()) {
    // Refused at once, reported on the next Pump like any other result.
    t->response.error = reason;
    t->complete = true;
    _finished.push_back(id);
    _transfers.emplace(id, std::move(t));
    return id;
  }

  CURL* e = t->easy;
  // libcurl reads a time-out of 0 as no limit, hence the floor of 1 ms: 0.0002 s rounds to 0 and
  // becomes 1, while 2.5 s gives 2500. Zero or less falls back to the client's setting.
  const long timeoutMs =
      std::max(1L, std::lround((timeoutSeconds > 0 ? timeoutSeconds : _settings.timeoutSeconds) * 1000));
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // IsWebAddress saw the first address only; a redirect names a new one, so libcurl must enforce
  // the schemes there.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, _settings.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, std::max(0L, _settings.maxRedirects));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, _settings.userAgent.c_str());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // Ends an answer whose announced length is over the cap; OnBody catches those that announce
  // none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  // Loopback never goes through a proxy from the environment.
  if (!std::getenv("no_proxy") && !std::getenv("NO_PROXY"))
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  switch (kind) {
    case EKind::Post:
      t->headers = curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
      // Stops libcurl from sending "Expect: 100-continue" and waiting for the server's go-ahead
      // before a larger body.
      t->headers = curl_slist_append(t->headers, "Expect:");
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
      // Only the pointer is kept, so the body must not change until the request ends.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
      break;
    case EKind::Head:
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
      break;
    case EKind::Bytes:
    case EKind::Texture:
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      break;
  }
  const CURLMcode added = curl_multi_add_handle(Multi(_multi), e);
  if (added != CURLM_OK) {
    t->response.error = std::string("cannot start the request: ") + curl_multi_strerror(added);
    // This handle never joined the multi handle; a null easy tells Cancel not to detach it.
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
    t->complete = true;
    _finished.push_back(id);
  }
  _transfers.emplace(id, std::move(t));
  return id;
}

// Called for each piece of the body. The check precedes the insert, so the stored body never
// exceeds the cap: with a cap of 100 and 90 bytes stored, a piece of 10 is taken and one of 11
// ends the transfer.
size_t HttpClient::OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpClient::Transfer*>(user);
  const size_t n = size * count;
  if (t->response.body.size() + n > t->cap) {
    // libcurl reports this abort as a plain write error; the flag lets Finish name the real cause.
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->response.body.insert(t->response.body.end(), data, data + n);
  return n;
}

// Called once per header line, which has no terminating NUL. Returning anything but n would abort
// the transfer.
size_t HttpClient::OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpClient::Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  if (line.substr(0, 5) == "HTTP/") {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    t->statusLine = std::string(line);
    t->response.body.clear();  // a new answer (after a redirect or an interim 1xx) starts afresh
  }
  return n;
}

// CURLE_OK only means that an answer arrived: a 404 becomes ProtocolError with its body kept, and
// for a plain GET a 302 left unfollowed because maxRedirects is 0 counts as Success.
void HttpClient::Finish(Transfer& t, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  WebResponse& r = t.response;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.responseCode = status;
  if (code == CURLE_OK) {
    if (status >= 400) {
      r.result = EWebResult::ProtocolError;
      r.error = t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine;
    } else {
      r.result = EWebResult::Success;
      if (t.kind == EKind::Texture) {
        r.texture = ImageCodec::DecodeOrNull(r.body, r.url);
        if (!r.texture) {
          r.result = EWebResult::DataProcessingError;
          r.error = "the answer is not a picture";
        }
      }
    }
  } else {
    r.result = EWebResult::ConnectionError;
    r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = "the answer is larger than " + std::to_string(t.cap) + " bytes";
    } else {
      r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    }
    // A partial body must not be taken for the whole answer.
    r.body.clear();
  }
  // Detaching the handle invalidates the CURLMsg that Pump is reading, which is why the result
  // code is passed in by value.
  curl_multi_remove_handle(Multi(_multi), t.easy);
  curl_easy_cleanup(t.easy);
  t.easy = nullptr;
  t.complete = true;
  _finished.push_back(t.id);
}

// An unknown or already delivered id is ignored. If the transfer had finished, its id stays in
// _finished and Pump skips it when the lookup fails.
void HttpClient::Cancel(WebRequestId id) {
  auto it = _transfers.find(id);
  if (it == _transfers.end()) return;
  if (it->second->easy) curl_multi_remove_handle(Multi(_multi), it->second->easy);
  _transfers.erase(it);
}

void HttpClient::CancelAll() {
  for (auto& [id, t] : _transfers) {
    if (t->easy) curl_multi_remove_handle(Multi(_multi), t->easy);
  }
  _transfers.clear();
  _finished.clear();
}

// Lets libcurl move data without waiting, finishes the transfers it reports as done, then runs the
// callbacks. _pumping keeps a callback from starting a second round inside this one.
void HttpClient::Pump() {
  if (_pumping || !_multi) return;
  _pumping = true;
  int running = 0;
  curl_multi_perform(Multi(_multi), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(Multi(_multi), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (t) Finish(*t, msg->data.result);
  }
  // Callbacks may start or cancel requests: take the list first and look each one up again.
  std::vector<WebRequestId> finished;
  finished.swap(_finished);
  for (WebRequestId id : finished) {
    auto it = _transfers.find(id);
    if (it == _transfers.end()) continue;  // cancelled by an earlier callback
    // Ownership leaves the map before the callback runs, so a callback may call CancelAll while
    // the response it is reading stays alive.
    std::unique_ptr<Transfer> t = std::move(it->second);
    _transfers.erase(it);
    if (t->done) t->done(t->response);
  }
  _pumping = false;
}

void HttpClient::WaitForActivity(int maxMilliseconds) {
  if (!_multi || _transfers.empty() || !_finished.empty()) return;
  curl_multi_poll(Multi(_multi), nullptr, 0, std::max(0, maxMilliseconds), nullptr);
}

// Checks done() after each pump, so success returns without another wait. When the loop runs out,
// one last pump picks up what the last wait brought: maxIterations 3 allows 4 pumps and 3 waits.
bool HttpClient::PumpUntil(const std::function<bool()>& done, int maxIterations, int waitMilliseconds) {
  for (int i = 0; i < maxIterations; ++i) {
    Pump();
    if (done()) return true;
    WaitForActivity(waitMilliseconds);
  }
  Pump();
  return done();
}

}  // namespace tulvi::engine
