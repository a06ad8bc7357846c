/*
 * Hands each job to an idle worker through a locked queue, or runs it on the caller's thread with
 * a thread-local flag set, which Refusing reads.
 */
#include "server/connection_pool.h"

namespace tulvi::devserver {
namespace {

thread_local bool refusing = false;

}  // namespace

ConnectionPool::ConnectionPool(size_t workers) : _idle(workers) {
  for (size_t i = 0; i < workers; ++i) _threads.emplace_back(&ConnectionPool::Work, this);
}

ConnectionPool::~ConnectionPool() {
  shutdown();
}

bool ConnectionPool::Refusing() {
  return refusing;
}

void ConnectionPool::enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(_mutex);
    // Every job already waiting has an idle worker of its own.
    if (!_shutdown && _idle > _jobs.size()) {
      // Reached with 3 idle workers and 2 jobs waiting, but not with 3 waiting.
      _jobs.push_back(std::move(job));
      _changed.notify_one();
      return;
    }
  }
  refusing = true;
  job();
  refusing = false;
}

void ConnectionPool::shutdown() {
  {
    std::lock_guard lock(_mutex);
    // The destructor may call this again after an explicit shutdown.
    if (_shutdown && _threads.empty()) return;
    _shutdown = true;
  }
  _changed.notify_all();
  for (std::thread& t : _threads) t.join();
  _threads.clear();
}

void ConnectionPool::Work() {
  std::unique_lock lock(_mutex);
  while (true) {
    _changed.wait(lock, [this] { return _shutdown || !_jobs.empty(); });
    // Tests the queue alone, so jobs queued before a shutdown still run.
    if (_jobs.empty()) return;
    std::function<void()> job = std::move(_jobs.front());
    _jobs.pop_front();
    --_idle;
    lock.unlock();
    job();
    lock.lock();
    ++_idle;
  }
}

}  // namespace tulvi::devserver
