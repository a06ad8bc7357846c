#pragma once
// Runs independent jobs on a few threads. Each job writes its own outputs, so the order of completion
// never shows in the results.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace tulvi::content {

// Threads used by the tool: TULVI_CONTENT_JOBS when set, else the cores, at most 6 (shared machines).
inline int ContentJobs() {
  if (const char* env = std::getenv("TULVI_CONTENT_JOBS")) {
    const int n = std::atoi(env);
    if (n > 0) return n;
  }
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 6);
}

// Calls job(i) for i in [0, count); returns true when every job returned true (all jobs still run).
inline bool ParallelFor(size_t count, const std::function<bool(size_t)>& job) {
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  auto worker = [&] {
    for (size_t i = next++; i < count; i = next++) {
      if (!job(i)) ok = false;
    }
  };
  const size_t threads = std::min<size_t>(static_cast<size_t>(ContentJobs()), count);
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  return ok;
}

}  // namespace tulvi::content
