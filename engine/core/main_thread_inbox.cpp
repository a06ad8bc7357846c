/*
 * Collects functions under a mutex and runs them in batches on the draining thread, each guarded
 * so that one that throws does not stop the rest.
 */
#include "engine/core/main_thread_inbox.h"

#include <exception>

#include "engine/core/log.h"

namespace tulvi::engine {

void MainThreadInbox::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(_mutex);
  if (_closed) return;
  _queue.push_back(std::move(fn));
}

int MainThreadInbox::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(_mutex);
    // Takes the batch and releases the lock before running it, so a task may call Post without
    // deadlock.
    work.swap(_queue);
  }
  for (auto& fn : work) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error("main-thread task threw: {}", e.what());
    } catch (...) {
      Log::Error("main-thread task threw");
    }
  }
  return static_cast<int>(work.size());
}

size_t MainThreadInbox::Pending() const {
  std::lock_guard lock(_mutex);
  return _queue.size();
}

void MainThreadInbox::Close() {
  std::lock_guard lock(_mutex);
  _closed = true;
  _queue.clear();
}

}  // namespace tulvi::engine
