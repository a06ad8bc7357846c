#pragma once
// Web requests on libcurl's multi interface. Nothing blocks: Pump() (once per frame, main thread) moves
// every transfer on and runs the callbacks of the finished ones, so completions always arrive on the main
// thread, never inside the call that started the request. Every request has a time-out, only http and
// https addresses are accepted (redirects too, and only a few of them), answers are capped in size and TLS
// certificates are verified.
//
//   HttpClient::Default()->PostForm(base + "/rpc/mobile/other/main/init/v2", form, [](WebResponse& r) {...});
//
// The running engine's client (Default) is pumped in the FrameStart phase; a client of one's own is pumped
// by calling Pump.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/io/web_form.h"
#include "engine/io/web_response.h"

namespace tulvi::engine {

struct HttpClientSettings {
  double timeoutSeconds = 30;                   // whole request, for requests that set none of their own
  size_t maxResponseBytes = 16u * 1024 * 1024;  // larger answers fail
  long maxRedirects = 5;
  std::string userAgent = "Tulvi";
};

class Settings;

class HttpClient : public ISystem {
 public:
  // Setting keys (README): request time-out in seconds, answer size cap in bytes, redirects followed.
  static constexpr const char* TIMEOUT_KEY = "web_timeout_seconds";
  static constexpr const char* MAX_RESPONSE_KEY = "web_max_response_bytes";
  static constexpr const char* MAX_REDIRECTS_KEY = "web_max_redirects";

  // The running engine's client: created on first use from the global settings and plugged into the
  // engine's FrameStart phase. Null (logged) when no engine runs.
  static HttpClient* Default();
  // The client settings a run's settings ask for (unset or unusable values keep the defaults, logged).
  static HttpClientSettings FromSettings(const Settings& settings);

  explicit HttpClient(HttpClientSettings settings = {});
  // Drops pending requests without calling their callbacks.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  const HttpClientSettings& settings() const { return _settings; }
  // Applies to requests started afterwards.
  void SetSettings(HttpClientSettings settings) { _settings = std::move(settings); }

  // POST of the form as an URL-encoded body.
  WebRequestId PostForm(std::string url, const WebForm& form, WebCallback done);
  // Header-only request with its own time-out (seconds).
  WebRequestId Head(std::string url, double timeoutSeconds, WebCallback done);
  WebRequestId GetBytes(std::string url, WebCallback done);
  // GET whose body is decoded into response.texture; a body that is no picture is a DataProcessingError.
  WebRequestId GetTexture(std::string url, WebCallback done);

  // Forgets a pending request: its callback never runs. Safe inside callbacks.
  void Cancel(WebRequestId id);
  void CancelAll();
  bool IsPending(WebRequestId id) const { return _transfers.count(id) > 0; }
  size_t PendingCount() const { return _transfers.size(); }

  // Moves transfers on and runs the callbacks of finished requests in the order they finished. Requests
  // started by a callback run from the next Pump on. A nested call (from a callback) does nothing.
  void Pump();
  // Sleeps in libcurl until a pending transfer has something to do, at most maxMilliseconds; returns at
  // once when nothing is pending or a result is waiting. For drivers outside the frame loop.
  void WaitForActivity(int maxMilliseconds);
  // Pumps (waiting up to waitMilliseconds between pumps) until done() holds or maxIterations pumps have
  // run; true when done() held.
  bool PumpUntil(const std::function<bool()>& done, int maxIterations = 1000, int waitMilliseconds = 20);

  // The frame step's call: Pump().
  void Tick(EFramePhase) override { Pump(); }

 private:
  struct Transfer;
  enum class EKind { Post, Head, Bytes, Texture };

  WebRequestId Start(EKind kind, std::string url, std::string body, double timeoutSeconds, WebCallback done);
  void Finish(Transfer& t, int curlCode);
  static size_t OnBody(char* data, size_t size, size_t count, void* transfer);
  static size_t OnHeader(char* data, size_t size, size_t count, void* transfer);

  HttpClientSettings _settings;
  void* _multi = nullptr;  // CURLM*
  WebRequestId _nextId = 1;
  std::map<WebRequestId, std::unique_ptr<Transfer>> _transfers;
  std::vector<WebRequestId> _finished;  // in finishing order, waiting for their callbacks
  bool _pumping = false;
};

}  // namespace tulvi::engine
