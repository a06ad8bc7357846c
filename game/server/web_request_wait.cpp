#include "game/server/web_request_wait.h"

#include <utility>

namespace tulvi::game::server {

WebRequestWait::~WebRequestWait() {
  if (_client && _id != 0 && !Done()) _client->Cancel(_id);
}

void WebRequestWait::Start(const Starter& start) {
  _client = engine::HttpClient::Default();
  if (!_client) {
    engine::WebResponse failed;
    failed.error = "no web client is running";
    *_result = std::move(failed);
    return;
  }
  auto result = _result;
  _id = start(*_client, [result](engine::WebResponse& response) { *result = std::move(response); });
}

std::function<bool()> WebRequestWait::Condition() const {
  // A plain pointer: the wait outlives every poll of its condition, and conditions that own something are
  // destroyed twice by GCC 12 when built inside a co_await expression.
  const std::optional<engine::WebResponse>* result = _result.get();
  return [result] { return result->has_value(); };
}

}  // namespace tulvi::game::server
