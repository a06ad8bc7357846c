/*
 * Runs a small HTTP server for tests on the loopback address, handling one connection at a time on
 * a background thread. Each request that can be read is recorded and then passed to the test's
 * handler, which writes raw bytes to the socket and so can also misbehave on purpose. The mutex
 * guards the recorded requests and pairs with the condition variable that announces the stop.
 * Destruction raises the stop flag, wakes waiters, joins the thread and only then closes the
 * listening socket.
 */
#include "tests/engine/io/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace tulvi::engine::testing {
namespace {

// Bounds both the accept loop and `WaitUntilStopped`, so neither can wait endlessly for a stop.
constexpr auto LIFETIME = std::chrono::seconds(60);

// Returns a socket that is already listening, so clients can connect and queue before the server
// thread first polls. On a failed bind or listen it returns -1 and leaves `port` untouched.
int ListenOnLoopback(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one, which `getsockname` reads back below.
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return -1;
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  *port = ntohs(address.sin_port);
  return fd;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // `tolower` is undefined for negative values, so each char goes through `unsigned char`.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool ReadRequest(int fd, LoopbackServer::Request& r) {
  // Each `recv` waits at most 5 seconds, so a silent client cannot hold up the only thread for
  // good.
  timeval timeout{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string data;
  char buffer[4096];
  size_t headEnd;
  // The head may arrive in pieces. Searching all the data again also finds an end marker split
  // between two reads.
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0 || data.size() > 64 * 1024) return false;
    data.append(buffer, static_cast<size_t>(n));
  }
  r.head = data.substr(0, headEnd);
  // The last read may already contain the start of the body; the 4 skips the blank line's
  // "\r\n\r\n".
  r.body = data.substr(headEnd + 4);
  const size_t space = r.head.find(' ');
  r.method = r.head.substr(0, space);
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target starts at 4 and is 6 - 3 - 1 =
  // 2 long.
  r.target = r.head.substr(space + 1, r.head.find(' ', space + 1) - space - 1);
  const std::string length = r.Header("content-length");
  const size_t want = length.empty() ? 0 : std::stoul(length);
  // A request without a content length has no more to read. At an announced 1 MiB or more the loop
  // is skipped, and the body stays at what came with the head.
  while (r.body.size() < want && want < 1024 * 1024) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    r.body.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

// Names match in any case and the first match wins. A missing header and an empty one both give
// "".
std::string LoopbackServer::Request::Header(std::string_view name) const {
  const std::string wanted = Lower(name) + ":";
  // Starting at the first line break skips the request line.
  size_t pos = head.find("\r\n");
  while (pos != std::string::npos) {
    const size_t start = pos + 2;
    const size_t end = head.find("\r\n", start);
    const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The colon in `wanted` keeps a name from matching a longer one that begins with it.
    if (Lower(line).rfind(wanted, 0) == 0) {
      std::string value = line.substr(wanted.size());
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      return value;
    }
    pos = end;
  }
  return "";
}

LoopbackServer::LoopbackServer(Handler handler, int maxConnections) : _handler(std::move(handler)) {
  _listen = ListenOnLoopback(&_port);
  // The thread starts only after the socket and port are set, and not at all if listening failed.
  if (_listen >= 0) _thread = std::thread([this, maxConnections] { Run(maxConnections); });
}

LoopbackServer::~LoopbackServer() {
  {
    // Setting the flag under the mutex keeps a waiter from missing the wake-up between its check
    // and its sleep.
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _stopped.notify_all();
  // `Run` polls the listening socket, so the thread must end before that is closed.
  if (_thread.joinable()) _thread.join();
  if (_listen >= 0) ::close(_listen);
}

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
  // Returns a copy, so the caller can read it while the thread adds more.
  std::lock_guard lock(_mutex);
  return _requests;
}

void LoopbackServer::WaitUntilStopped() {
  std::unique_lock lock(_mutex);
  _stopped.wait_for(lock, LIFETIME, [this] { return _stop.load(); });
}

void LoopbackServer::Run(int maxConnections) {
  const auto end = std::chrono::steady_clock::now() + LIFETIME;
  // An accepted connection counts towards the maximum even if its request cannot be read.
  for (int served = 0; served < maxConnections && !_stop && std::chrono::steady_clock::now() < end;) {
    pollfd p{_listen, POLLIN, 0};
    // The short wait of 50 ms lets the loop notice a stop even when no client comes.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++served;
    Request request;
    if (ReadRequest(fd, request)) {
      {
        // The lock ends before the handler runs, because the handler may call `Requests` or
        // `WaitUntilStopped`, which take the same mutex.
        std::lock_guard lock(_mutex);
        _requests.push_back(request);
      }
      _handler(fd, request, *this);
    }
    ::close(fd);
  }
}

void LoopbackServer::Send(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // `send` may accept only part of the bytes, hence the loop. `MSG_NOSIGNAL` turns a closed peer
    // into an error return instead of a signal that would end the test process.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

std::string LoopbackServer::Answer(int status, std::string_view body, std::string_view type,
                                   std::string_view extraHeaders) {
  const char* reason = status == 200   ? "OK"
                       : status == 404 ? "Not Found"
                       : status == 302 ? "Found"
                                       : "Status";
  std::string a = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
  a += "Content-Type: " + std::string(type) + "\r\n";
  a += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  // Extra headers go in as they are, so each needs its own ending, as in "Location: /b\r\n".
  a += std::string(extraHeaders);
  a += "Connection: close\r\n\r\n";
  a += body;
  return a;
}

// Takes a free port from the system and gives it up again, so that a connection to it is refused.
int LoopbackServer::RefusedPort() {
  int port = 0;
  const int fd = ListenOnLoopback(&port);
  ::close(fd);  // nothing listens there any more
  return port;
}

}  // namespace tulvi::engine::testing
