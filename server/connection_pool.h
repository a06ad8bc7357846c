#pragma once
// ConnectionPool: the worker threads that serve connections, a fixed number of them. A connection that
// finds every worker busy is not queued behind slow clients: its job runs at once on the accepting thread,
// marked as refused, so that it is answered "busy" and closed without waiting.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace tulvi::devserver {

class ConnectionPool : public httplib::TaskQueue {
 public:
  explicit ConnectionPool(size_t workers);
  ~ConnectionPool() override;

  void enqueue(std::function<void()> job) override;
  // Lets the workers finish the jobs they hold and joins them.
  void shutdown() override;

  // True inside a job that found no free worker.
  static bool Refusing();

 private:
  void Work();

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<std::function<void()>> _jobs;
  std::vector<std::thread> _threads;
  size_t _idle;  // workers not running a job (counted from the start, before their threads run)
  bool _shutdown = false;
};

}  // namespace tulvi::devserver
