/*
 * Turns parsed options and a form store into a running HTTP server. The constructor sets limits
 * and registers handlers, Bind takes the port, and Run then serves until a stop. Posted forms pass
 * through FormCodec into the shared FormStore, which OnLogs reads back. Handlers, the logger and
 * the watcher thread meet in _stopRequested: RequestStop sets it and wakes stalled answers, and
 * WatchForStop then ends the listening.
 */
#include "server/dev_server.h"

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/bounded_http_server.h"
#include "server/fault_answers.h"
#include "server/init_record.h"

namespace tulvi::devserver {
namespace {

constexpr const char* JSON_TYPE = "application/json; charset=utf-8";
constexpr const char* TEXT_TYPE = "text/plain; charset=utf-8";

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const char* StatusText(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 500:
      return "Internal Server Error";
    default:
      return "Error";
  }
}

bool IsLoopback(const std::string& address) {
  return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

// Forms come URL-encoded; a request without a type is read as one too.
bool IsFormType(const std::string& contentType) {
  // Parameters and case do not count: "Application/X-WWW-Form-Urlencoded ; charset=utf-8" is cut
  // at ';', loses its trailing space and is lowered before the comparison. Without a ';', substr
  // keeps the whole text.
  std::string type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type.empty() || type == "application/x-www-form-urlencoded";
}

// Log endpoints answer in the protocol's own shape, so that a client never reads a failure as success.
void FailLog(httplib::Response& res, int status, const std::string& reason) {
  res.status = status;
  nlohmann::ordered_json answer = {{"success", "false"}, {"data", reason}};
  res.set_content(answer.dump(), JSON_TYPE);
}

void Fail(httplib::Response& res, int status, const std::string& reason) {
  res.status = status;
  res.set_content(std::to_string(status) + " " + StatusText(status) + ": " + reason + "\n", TEXT_TYPE);
}

void MethodNotAllowed(httplib::Response& res, const char* allowed) {
  res.set_header("Allow", allowed);
  Fail(res, 405, std::string("use ") + allowed);
}

// Takes the whole text or nothing: "12x" stops short of the end and "-5" fails the sign test, yet
// both have already written to out. Callers may use out only when this returns true.
bool ParseCount(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end && !text.empty() && out >= 0;
}

}  // namespace

// The initializers read _options, not the moved-from parameter, which works because _options is
// declared first in the class. Route comes last since its handlers capture this and use the other
// members.
DevServer::DevServer(DevServerOptions options, std::unique_ptr<FormStore> store)
    : _options(std::move(options)),
      _store(std::move(store)),
      _static(_options.staticDir),
      _http(std::make_unique<BoundedHttpServer>(
          ServingLimits{.connections = MAX_CONNECTIONS,
                        .requestsPerConnection = 100,
                        .connection = {.request = std::chrono::seconds(_options.requestSeconds)}})) {
  _http->set_payload_max_length(MAX_BODY);
  // The library's default also sets SO_REUSEPORT, which would let a second server share a taken port.
  _http->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  Route();
}

DevServer::~DevServer() = default;

std::string DevServer::Base() const {
  return std::string("http://") + HOST + ":" + std::to_string(_port);
}

// For port 0 the library picks a port, so _port can differ from the option. A failed bind leaves
// _port at 0 or below, which the test further down relies on. Base() needs a successful Bind
// first.
bool DevServer::Bind() {
  if (_options.port == 0) {
    _port = _http->bind_to_any_port(HOST);
  } else if (_http->bind_to_port(HOST, _options.port)) {
    _port = _options.port;
  }
  if (_port > 0) {
    _http->WidenBacklog();
    return true;
  }
  std::fprintf(stderr, "tulvi-devserver: cannot listen on %s:%d: %s\n", HOST, _options.port,
               std::strerror(errno));
  return false;
}

void DevServer::Route() {
  using httplib::Request;
  using httplib::Response;
  _http->Get("/", [](const Request&, Response& res) { res.set_content("tulvi-devserver\n", TEXT_TYPE); });
  _http->Post("/", [](const Request&, Response& res) { MethodNotAllowed(res, "GET, HEAD"); });
  _http->Post(INIT_PATH, [this](const Request& req, Response& res) { OnInit(req, res); });
  _http->Get(INIT_PATH, [this](const Request& req, Response& res) { OnInit(req, res); });
  for (const char* path : {SHOW_PATH, CLICK_PATH, EVENT_PATH}) {
    _http->Post(path, [this](const Request& req, Response& res) { OnLog(req, res); });
    _http->Get(path, [](const Request&, Response& res) { MethodNotAllowed(res, "POST"); });
  }
  _http->Get("/static/(.*)", [this](const Request& req, Response& res) { OnStatic(req, res); });
  _http->Get(LOGS_PATH, [this](const Request& req, Response& res) { OnLogs(req, res); });
  _http->Get("/dev/stall", [this](const Request& req, Response& res) {
    // The stall sleeps on the stop condition, so a stop wakes it at once instead of after the full
    // stall time.
    FaultAnswers::OnStall(req, res, [this](std::chrono::milliseconds time) { return WaitForStop(time); });
  });
  _http->Get("/dev/cut", [](const Request& req, Response& res) { FaultAnswers::OnCut(req, res); });
  _http->Get("/dev/bytes", [](const Request& req, Response& res) { FaultAnswers::OnBytes(req, res); });

  _http->set_error_handler([this](const Request&, Response& res) {
    // A timeout overrides whatever status was set. Fail fills the body, so the generic text below
    // is skipped, as it is for handlers that already gave their reason; an unrouted path arrives
    // empty and gets "404 Not Found".
    if (BoundedHttpServer::RequestTimedOut()) {
      Fail(res, 408,
           "the request's headers and body took longer than " + std::to_string(_options.requestSeconds) +
               " s");
    }
    if (res.body.empty())
      res.set_content(std::to_string(res.status) + " " + StatusText(res.status) + "\n", TEXT_TYPE);
  });
  _http->set_exception_handler([](const Request&, Response& res, std::exception_ptr error) {
    std::string what = "unexpected failure";
    try {
      if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    Fail(res, 500, what);
  });
  _http->set_logger([this](const Request& req, const Response& res) { OnAnswered(req, res); });
}

// Recording is a side effect here: a body that cannot be decoded or stored still gets the start-up
// record, unlike in OnLog. One timestamp serves both the stored form and the {now} token.
void DevServer::OnInit(const httplib::Request& req, httplib::Response& res) {
  int64_t now = NowMs();
  if (req.method == "POST" && !req.body.empty()) {
    // The start-up form is kept as well, so tests can check exactly what a client sent.
    std::string error;
    auto fields = FormCodec::DecodeOrNull(req.body, &error);
    if (fields && FormCodec::IsUtf8(req.body)) {
      _store->Record(INIT_PATH, now, req.body, *fields);
    } else {
      std::fprintf(stderr, "tulvi-devserver: start-up form not recorded: %s\n", error.c_str());
    }
  }
  std::string error;
  auto record = InitRecord::ReadOrNull(_options.initFile, &error);
  if (!record) {
    // Deliberately not JSON: no client may mistake this for a start-up record.
    std::fprintf(stderr, "tulvi-devserver: start-up record unreadable: %s\n", error.c_str());
    Fail(res, 500, "start-up record unreadable: " + error);
    return;
  }
  InitRecord::Expand(*record, Base(), now);
  // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler would
  // make dump throw.
  res.set_content(record->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), JSON_TYPE);
}

void DevServer::OnLog(const httplib::Request& req, httplib::Response& res) {
  int64_t now = NowMs();
  if (!IsFormType(req.get_header_value("Content-Type"))) {
    FailLog(res, 415, "expected application/x-www-form-urlencoded");
    return;
  }
  if (req.body.empty()) {
    FailLog(res, 400, "empty form");
    return;
  }
  std::string error;
  auto fields = FormCodec::DecodeOrNull(req.body, &error);
  if (!fields) {
    FailLog(res, 400, error);
    return;
  }
  // The decoder judges the decoded fields, this the raw body stored beside them: a raw byte C3
  // followed by %A9 decodes to a valid character, but C3 before '%' is not UTF-8.
  if (!FormCodec::IsUtf8(req.body)) {
    FailLog(res, 400, "form is not UTF-8");
    return;
  }
  if (!_store->Record(req.path, now, req.body, *fields)) {
    FailLog(res, 500, "the form could not be recorded");
    return;
  }
  res.set_content(LOG_ANSWER, JSON_TYPE);
}

void DevServer::OnStatic(const httplib::Request& req, httplib::Response& res) {
  StaticFile file = _static.Find(req.matches[1].str());
  if (file.lookup == EStaticLookup::Refused) {
    Fail(res, 403, "outside the static folder");
    return;
  }
  std::error_code ec;
  uintmax_t size = file.lookup == EStaticLookup::Found ? std::filesystem::file_size(file.path, ec) : 0;
  // On error file_size returns the largest uintmax_t, so ec must be tested before the size. A file
  // deleted after Find is thus a 404, not "too large".
  if (file.lookup == EStaticLookup::Missing || ec) {
    Fail(res, 404, "no such file");
    return;
  }
  if (size > StaticFiles::MAX_FILE_SIZE) {
    Fail(res, 500, "file too large to serve");
    return;
  }
  std::ifstream in(file.path, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    Fail(res, 500, "file cannot be read");
    return;
  }
  res.set_header("Cache-Control", "no-cache");
  res.set_content(std::move(data), StaticFiles::ContentTypeFor(file.path).c_str());
}

void DevServer::OnLogs(const httplib::Request& req, httplib::Response& res) {
  if (!IsLoopback(req.remote_addr)) {
    Fail(res, 403, "loopback only");
    return;
  }
  FormQuery query;
  query.endpoint = req.get_param_value("endpoint");
  // An absent parameter keeps FormQuery's default, 0 here and 10000 for the limit, while a present
  // but empty one is refused. after=40 asks for ids from 41 on.
  if (req.has_param("after") && !ParseCount(req.get_param_value("after"), query.afterId)) {
    Fail(res, 400, "after wants a form id");
    return;
  }
  if (req.has_param("limit") && !ParseCount(req.get_param_value("limit"), query.limit)) {
    Fail(res, 400, "limit wants a count");
    return;
  }
  nlohmann::ordered_json answer = FormStore::ToJson(_store->Query(query));
  res.set_content(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", JSON_TYPE);
}

void DevServer::OnAnswered(const httplib::Request& req, const httplib::Response& res) {
  std::fprintf(stderr, "tulvi-devserver: %s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
  // The increment is atomic and returns this request's own number: with maxRequests 3, the third
  // answer sees 3 and requests the stop. Answers still in flight pass the test too and merely set
  // the flag again.
  int64_t answered = ++_answered;
  if (_options.maxRequests > 0 && answered >= _options.maxRequests) RequestStop();
}

void DevServer::RequestStop() {
  {
    // The flag is atomic, but setting it under the mutex keeps a waiter from testing it, missing
    // the notification and then sleeping out its full time.
    std::lock_guard lock(_stopMutex);
    _stopRequested = true;
  }
  _stopChanged.notify_all();
}

bool DevServer::WaitForStop(std::chrono::milliseconds time) {
  std::unique_lock lock(_stopMutex);
  return _stopChanged.wait_for(lock, time, [this] { return _stopRequested.load(); });
}

void DevServer::WatchForStop() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  auto start = std::chrono::steady_clock::now();
  while (!_listenEnded) {
    // 20,000,000 ns are 20 ms, which bounds how long a stop request, an expired time limit or an
    // ended listen waits to be noticed. On a timeout sigtimedwait returns -1.
    timespec wait{0, 20'000'000};
    int signal = sigtimedwait(&signals, nullptr, &wait);
    if (signal > 0) {
      std::fprintf(stderr, "tulvi-devserver: stopping on %s\n", strsignal(signal));
      RequestStop();
    }
    if (_options.maxSeconds > 0 &&
        std::chrono::steady_clock::now() - start >= std::chrono::seconds(_options.maxSeconds))
      RequestStop();
    // stop() is only meaningful, and only safe, once the server is listening; it is called exactly once.
    if (_stopRequested && _http->is_running()) {
      _http->CutAllConnections();
      _http->stop();
      return;
    }
  }
}

bool DevServer::Run() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Must precede the watcher thread: new threads inherit this mask, and sigtimedwait can reliably
  // collect the two signals only while they are blocked; unblocked, their default action ends the
  // process.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  std::thread watcher(&DevServer::WatchForStop, this);
  bool ok = _http->listen_after_bind();
  // Set before join: if listening fails on its own, the server never runs, and the watcher would
  // otherwise loop forever.
  _listenEnded = true;
  watcher.join();
  std::fflush(stderr);
  return ok;
}

}  // namespace tulvi::devserver
