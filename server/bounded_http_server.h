#pragma once
// BoundedHttpServer: the HTTP library's server with the limits a server on a shared machine needs. At most
// a fixed number of connections are served at once (more are answered 503 and closed at once); each
// request's headers and body must arrive within a deadline (a slower client is cut off, answered 408 when
// it has sent its request line); and CutAllConnections() ends every connection's waits for its client (see
// ConnectionStream), so that a stop never waits on a client.
#include <cstddef>

#include <httplib.h>

#include "server/connection_stream.h"

namespace tulvi::devserver {

struct ServingLimits {
  size_t connections = 32;  // served at once
  size_t requestsPerConnection = 100;
  ConnectionLimits connection;
};

class BoundedHttpServer : public httplib::Server {
 public:
  explicit BoundedHttpServer(const ServingLimits& limits);
  ~BoundedHttpServer() override;
  BoundedHttpServer(const BoundedHttpServer&) = delete;
  BoundedHttpServer& operator=(const BoundedHttpServer&) = delete;

  // Once bound: lets connections that arrive in a burst queue up to be accepted (and served or refused)
  // instead of having to try again a second later, as beyond the library's short queue.
  void WidenBacklog();
  // Ends every connection's waits for its client, for good. Safe from any thread.
  void CutAllConnections();
  // Inside a handler or the error handler: the request being answered ran into its deadline.
  static bool RequestTimedOut();

 private:
  bool process_and_close_socket(socket_t sock) override;
  // Answers "busy" without waiting for the client, and closes.
  static void Refuse(socket_t sock);

  ServingLimits _limits;
  StopSignal _stop;
};

}  // namespace tulvi::devserver
