/*
 * Serves each connection on a thread of the ConnectionPool through a ConnectionStream of its own,
 * and refuses it when the pool has no idle worker or the stop has no pipe. A thread-local pointer
 * to the stream lets a handler ask whether its request timed out, and raising the stop signal that
 * the streams share ends their waits.
 */
#include "server/bounded_http_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "server/connection_pool.h"

namespace tulvi::devserver {
namespace {

thread_local const ConnectionStream* current = nullptr;

constexpr const char* BUSY_ANSWER =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 40\r\n"
    "Connection: close\r\nRetry-After: 1\r\n\r\n503 Service Unavailable: too many clients";

}  // namespace

BoundedHttpServer::BoundedHttpServer(const ServingLimits& limits) : _limits(limits) {
  new_task_queue = [this] { return new ConnectionPool(_limits.connections); };
}

BoundedHttpServer::~BoundedHttpServer() = default;

void BoundedHttpServer::WidenBacklog() {
  if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
}

void BoundedHttpServer::CutAllConnections() {
  _stop.Raise();
}

bool BoundedHttpServer::RequestTimedOut() {
  return current && current->TimedOut();
}

void BoundedHttpServer::Refuse(socket_t sock) {
  ::send(sock, BUSY_ANSWER, std::strlen(BUSY_ANSWER), MSG_DONTWAIT | MSG_NOSIGNAL);
  ::shutdown(sock, SHUT_WR);
  // What the client sent already is taken, so that closing does not reset the answer away.
  char drain[4096];
  while (::recv(sock, drain, sizeof(drain), MSG_DONTWAIT) > 0) {
  }
  ::close(sock);
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
  // Without a pipe a stop could not wake a waiting connection, so such a server serves none.
  if (ConnectionPool::Refusing() || _stop.Fd() < 0) {
    Refuse(sock);
    return false;
  }
  ConnectionStream stream(sock, _stop, _limits.connection);
  current = &stream;
  bool ok = true;
  for (size_t left = _limits.requestsPerConnection; left > 0; --left) {
    if (!stream.WaitForRequest()) break;
    stream.BeginRequest();
    bool closed = false;
    // The second argument tells the library to close after this answer: with a limit of 100, left
    // runs from 100 down to 1.
    ok = process_request(stream, left == 1, closed, nullptr);
    if (!ok || closed || stream.TimedOut()) break;
  }
  current = nullptr;
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace tulvi::devserver
