/*
 * Puts a time limit on each wait for the client and lets one stop signal end them all. A receive
 * or a send first goes through Wait, which polls the socket together with the stop's pipe, and
 * then uses a non-blocking call. For each request WaitForRequest must come before BeginRequest,
 * since the first clears the deadline that the second sets. Received bytes pass through a buffer
 * that keeps what a read leaves over, even into the next request.
 */
#include "server/connection_stream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tulvi::devserver {
namespace {

// Another address family leaves port as it was and gives an empty ip.
void Describe(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& a = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof(text));
    port = ntohs(a.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& a = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof(text));
    port = ntohs(a.sin6_port);
  }
  ip = text;
}

}  // namespace

StopSignal::StopSignal() {
  if (pipe2(_pipe, O_CLOEXEC) != 0) _pipe[0] = _pipe[1] = -1;
}

StopSignal::~StopSignal() {
  for (int fd : _pipe) {
    if (fd >= 0) close(fd);
  }
}

void StopSignal::Raise() {
  Clock::rep expected = NOT_RAISED;
  // The first caller's time stays. It is stored before the pipe is written, so a woken wait finds
  // Raised() true.
  if (!_raisedAt.compare_exchange_strong(expected, Clock::now().time_since_epoch().count())) return;
  const char byte = 1;
  if (_pipe[1] >= 0 && ::write(_pipe[1], &byte, 1) < 0) std::perror("tulvi-devserver: stop pipe");
}

ConnectionStream::ConnectionStream(int socket, const StopSignal& stop, const ConnectionLimits& limits)
    : _socket(socket), _stop(stop), _limits(limits) {}

bool ConnectionStream::Wait(short events, Clock::time_point until) const {
  while (true) {
    const bool stopped = _stop.Raised();
    if (stopped) {
      if (events & POLLIN) return false;
      // A write with 5 s still to wait gets at most 250 ms from the moment of the stop.
      until = std::min(until, _stop.RaisedAt() + StopSignal::WRITE_GRACE);
    }
    // Rounded up, so that a time-out is only ever reported once `until` has passed.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fds[2] = {{_socket, events, 0}, {_stop.Fd(), POLLIN, 0}};
    // After a stop the pipe stays readable and would end each poll at once, so only the socket is
    // polled. The 60 s cap keeps the cast to int in range; the loop waits on for the rest.
    const int ready = poll(fds, stopped ? 1 : 2, static_cast<int>(std::min<long long>(left, 60'000)));
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    // A hang-up or an error is left for the read or write to report.
    if (fds[0].revents != 0) return true;
  }
}

bool ConnectionStream::WaitForRequest() {
  _deadline = Clock::time_point::max();
  _timedOut = false;
  // Bytes left over from the last read may already begin the next request.
  return _begin < _end || Wait(POLLIN, Clock::now() + _limits.idle);
}

void ConnectionStream::BeginRequest() {
  _deadline = Clock::now() + _limits.request;
}

ConnectionStream::Clock::time_point ConnectionStream::ReadUntil() const {
  return std::min(_deadline, Clock::now() + _limits.read);
}

bool ConnectionStream::is_readable() const {
  if (_begin < _end) return true;
  const Clock::time_point until = ReadUntil();
  if (Wait(POLLIN, until)) return true;
  // A silence longer than the read limit also fails, but only the deadline counts as a time-out.
  if (until == _deadline && Clock::now() >= _deadline) _timedOut = true;
  return false;
}

bool ConnectionStream::is_writable() const {
  return Wait(POLLOUT, Clock::now() + _limits.write);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  while (_begin == _end) {
    if (!is_readable()) return -1;
    const ssize_t n = recv(_socket, _buffer, sizeof(_buffer), MSG_DONTWAIT);
    // The socket can turn out empty despite the poll; the next round waits again under the same
    // deadline.
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) return n;
    _begin = 0;
    _end = static_cast<size_t>(n);
  }
  const size_t n = std::min(size, _end - _begin);
  std::memcpy(ptr, _buffer + _begin, n);
  _begin += n;
  return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  if (!is_writable()) return -1;
  ssize_t n;
  // Never blocks past the wait: a client that takes nothing cannot hold a stop up.
  do {
    n = send(_socket, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
  return n;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  if (getpeername(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  if (getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
}

}  // namespace tulvi::devserver
