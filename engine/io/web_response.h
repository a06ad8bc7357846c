#pragma once
// The outcome of a web request, handed to its completion callback on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace tulvi::engine {

enum class EWebResult {
  Success,          // an answer with a status below 400 (and, for pictures, a decodable picture)
  ConnectionError,  // no complete answer: refused, unreachable, timed out, cut short, too large, bad address
  ProtocolError,    // the server answered with status 400 or above
  DataProcessingError,  // the answer arrived but could not be used (a picture that does not decode)
};

using WebRequestId = uint64_t;

struct WebResponse {
  WebRequestId id = 0;
  std::string url;
  EWebResult result = EWebResult::ConnectionError;
  long responseCode = 0;  // the HTTP status; 0 without an answer
  std::string error;      // empty on success
  bool timedOut = false;
  std::vector<uint8_t> body;
  Texture2DPtr texture;  // picture requests only

  bool Succeeded() const { return result == EWebResult::Success; }
  std::string_view Text() const { return {reinterpret_cast<const char*>(body.data()), body.size()}; }
};

// May be empty. The response may be moved from (the body, the texture).
using WebCallback = std::function<void(WebResponse&)>;

}  // namespace tulvi::engine
