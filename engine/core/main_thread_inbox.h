#pragma once
// MainThreadInbox: the one queue through which other threads (audio callbacks, native-bridge messages,
// network completions) hand work to the main thread. The engine drains it at the start of every frame;
// the posted functions then run on the main thread and may touch scene objects.
#include <functional>
#include <mutex>
#include <vector>

namespace tulvi::engine {

class MainThreadInbox {
 public:
  // Queues fn to run at the start of the next frame. Safe from any thread; ignored after Close().
  void Post(std::function<void()> fn);
  // Runs, in posting order, everything posted before the call; work posted meanwhile waits for the next
  // drain. Main thread. Returns the number of functions run.
  int Drain();
  // Functions waiting.
  size_t Pending() const;
  // Drops what is waiting and refuses further posts (the engine is going away).
  void Close();

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _queue;
  bool _closed = false;
};

}  // namespace tulvi::engine
