#pragma once
// A tiny HTTP server on 127.0.0.1 for client tests, with scripted answers (including broken ones). It
// serves connections one at a time on its own thread, at most maxConnections of them and for at most a
// minute, so it always ends by itself.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tulvi::engine::testing {

class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::string head;  // request line and headers as received
    std::string body;
    // The value of a header (case-insensitive name), or "" when absent.
    std::string Header(std::string_view name) const;
  };
  // Answers one connection: write to fd (the server closes it afterwards).
  using Handler = std::function<void(int fd, const Request& request, LoopbackServer& server)>;

  explicit LoopbackServer(Handler handler, int maxConnections = 16);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return _port; }
  std::string Url(std::string_view path = "/") const;
  std::vector<Request> Requests() const;

  // For handlers that hold a connection open without answering: returns when the server stops.
  void WaitUntilStopped();

  static void Send(int fd, std::string_view bytes);
  // A whole answer with Content-Length and "Connection: close".
  static std::string Answer(int status, std::string_view body, std::string_view type = "text/plain",
                            std::string_view extraHeaders = "");
  // A loopback port where nothing listens.
  static int RefusedPort();

 private:
  void Run(int maxConnections);

  Handler _handler;
  int _listen = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  mutable std::mutex _mutex;
  std::condition_variable _stopped;
  std::vector<Request> _requests;
  std::thread _thread;
};

}  // namespace tulvi::engine::testing
