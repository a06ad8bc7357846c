#pragma once
// WebRequestWait: one web request awaited inside a timed sequence.
//
//   WebRequestWait wait;
//   wait.Start([&](engine::HttpClient& client, engine::WebCallback done) {
//     return client.PostForm(url, form, std::move(done));
//   });
//   co_await engine::WaitUntil(wait.Condition());
//   engine::WebResponse& response = wait.Response();
//
// A sequence stopped before the answer cancels the request, so no callback outlives it.
#include <functional>
#include <memory>
#include <optional>

#include "engine/io/http_client.h"
#include "engine/io/web_response.h"

namespace tulvi::game::server {

class WebRequestWait {
 public:
  using Starter = std::function<engine::WebRequestId(engine::HttpClient& client, engine::WebCallback done)>;

  WebRequestWait() = default;
  ~WebRequestWait();
  WebRequestWait(const WebRequestWait&) = delete;
  WebRequestWait& operator=(const WebRequestWait&) = delete;

  // Starts the request on the running engine's client; without one the answer is a connection error at
  // once.
  void Start(const Starter& start);
  bool Done() const { return _result->has_value(); }
  std::function<bool()> Condition() const;
  // The answer; valid once Done().
  engine::WebResponse& Response() { return **_result; }

 private:
  std::shared_ptr<std::optional<engine::WebResponse>> _result = std::make_shared<std::optional<engine::WebResponse>>();
  engine::HttpClient* _client = nullptr;
  engine::WebRequestId _id = 0;
};

}  // namespace tulvi::game::server
