#pragma once
// Answers that misbehave on purpose, so that clients can be tested against a real server that stalls,
// drops a connection halfway or sends more than a client accepts. Each is bounded.
#include <chrono>
#include <functional>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace tulvi::devserver {

class FaultAnswers {
 public:
  static constexpr int64_t MAX_STALL_MS = 60'000;
  static constexpr int64_t MAX_BYTES = 256 * 1024 * 1024;
  // Waits up to the given time; returns early (true) when the server is stopping.
  using StopWait = std::function<bool(std::chrono::milliseconds)>;

  // GET|HEAD /dev/stall?ms=N: answers only after N ms (default 10000), or at once when the server stops.
  static void OnStall(const httplib::Request& req, httplib::Response& res, const StopWait& wait);
  // GET /dev/cut?size=N: announces N bytes (default 65536), sends half of them and drops the connection.
  static void OnCut(const httplib::Request& req, httplib::Response& res);
  // GET /dev/bytes?size=N[&type=T]: N filler bytes (default 1 MiB) of type T (default octet-stream).
  static void OnBytes(const httplib::Request& req, httplib::Response& res);
};

}  // namespace tulvi::devserver
