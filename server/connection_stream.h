#pragma once
// ConnectionStream: one client connection as the HTTP library reads and writes it, with the limits the
// library's own stream lacks: a request's headers and body must arrive by a deadline however the client
// drips them, and a stop ends every wait for a client: reads at once, the writing of answers in flight
// after a short grace (so that a client that reads gets its answer, and one that does not cannot delay
// the stop).
#include <atomic>
#include <chrono>
#include <string>

#include <httplib.h>

namespace tulvi::devserver {

struct ConnectionLimits {
  std::chrono::milliseconds request{5000};  // from a request's first byte to the end of its body
  std::chrono::milliseconds read{5000};     // the longest silence within a request
  std::chrono::milliseconds write{5000};    // the longest wait for the client to take more of an answer
  std::chrono::milliseconds idle{1000};     // the longest wait for the next request on a kept connection
};

// The server's stop as its connections see it: a pipe that turns readable (waking every wait at once)
// and the moment it happened.
class StopSignal {
 public:
  using Clock = std::chrono::steady_clock;
  // How long answers in flight may still be written after a stop.
  static constexpr std::chrono::milliseconds WRITE_GRACE{250};

  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  // Safe from any thread, any number of times (the first one counts).
  void Raise();
  bool Raised() const { return _raisedAt.load() != NOT_RAISED; }
  Clock::time_point RaisedAt() const { return Clock::time_point(Clock::duration(_raisedAt.load())); }
  // Readable once raised (never read).
  int Fd() const { return _pipe[0]; }

 private:
  static constexpr Clock::rep NOT_RAISED = INT64_MAX;
  int _pipe[2] = {-1, -1};
  std::atomic<Clock::rep> _raisedAt{NOT_RAISED};
};

class ConnectionStream : public httplib::Stream {
 public:
  // The stream owns neither the socket nor the stop.
  ConnectionStream(int socket, const StopSignal& stop, const ConnectionLimits& limits);

  // Waits for the next request's first byte; false when the client is quiet too long or the server stops.
  bool WaitForRequest();
  // Starts the request's deadline.
  void BeginRequest();
  // The request in progress ran into its deadline.
  bool TimedOut() const { return _timedOut; }

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return _socket; }

 private:
  using Clock = std::chrono::steady_clock;
  // Waits until the socket has the events or `until`; false on time-out or a stop.
  bool Wait(short events, Clock::time_point until) const;
  Clock::time_point ReadUntil() const;

  int _socket;
  const StopSignal& _stop;
  ConnectionLimits _limits;
  Clock::time_point _deadline = Clock::time_point::max();
  mutable bool _timedOut = false;
  char _buffer[4096];
  size_t _begin = 0, _end = 0;
};

}  // namespace tulvi::devserver
