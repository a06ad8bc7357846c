#pragma once
// The game server's side of the protocol on a loopback port: the start-up record, the three log endpoints
// (recorded in a FormStore), the connectivity probe, static pictures, a read-back of recorded forms and
// answers that misbehave on purpose for client tests.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "server/dev_server_options.h"
#include "server/form_store.h"
#include "server/static_files.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace tulvi::devserver {

class BoundedHttpServer;

class DevServer {
 public:
  static constexpr const char* HOST = "127.0.0.1";
  static constexpr const char* INIT_PATH = "/rpc/mobile/other/main/init/v2";
  static constexpr const char* SHOW_PATH = "/rpc/mobile/advertise/show";
  static constexpr const char* CLICK_PATH = "/rpc/mobile/advertise/click";
  static constexpr const char* EVENT_PATH = "/rpc/mobile/advertise/event";
  static constexpr const char* LOGS_PATH = "/dev/logs";
  static constexpr const char* LOG_ANSWER = R"({"success":"true","data":""})";
  static constexpr size_t MAX_BODY = 64 * 1024;
  // Connections served at once; more are answered 503 at once.
  static constexpr size_t MAX_CONNECTIONS = 32;

  DevServer(DevServerOptions options, std::unique_ptr<FormStore> store);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds the loopback port (a free one for port 0); false, with the reason on stderr, when it cannot.
  bool Bind();
  int Port() const { return _port; }
  std::string Base() const;

  // Serves until a stop is requested: SIGINT or SIGTERM, the request or time limit, or RequestStop(). A
  // stop cuts every connection off, so it never waits on a client.
  // The calling thread must be the first to start threads, so that the signals stay blocked in all of them.
  bool Run();
  // Safe from any thread, any number of times.
  void RequestStop();

 private:
  void Route();
  void WatchForStop();
  void OnInit(const httplib::Request& req, httplib::Response& res);
  void OnLog(const httplib::Request& req, httplib::Response& res);
  void OnStatic(const httplib::Request& req, httplib::Response& res);
  void OnLogs(const httplib::Request& req, httplib::Response& res);
  void OnAnswered(const httplib::Request& req, const httplib::Response& res);
  // Waits up to `time`; true when a stop was requested meanwhile.
  bool WaitForStop(std::chrono::milliseconds time);

  DevServerOptions _options;
  std::unique_ptr<FormStore> _store;
  StaticFiles _static;
  std::unique_ptr<BoundedHttpServer> _http;
  int _port = 0;
  std::atomic<bool> _stopRequested{false};
  std::mutex _stopMutex;
  std::condition_variable _stopChanged;
  std::atomic<bool> _listenEnded{false};
  std::atomic<int64_t> _answered{0};
};

}  // namespace tulvi::devserver
