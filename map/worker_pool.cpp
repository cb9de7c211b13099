/*
 * Splits one index range at a time between the caller and a fixed set of waiting threads. ForEach
 * publishes the range under the mutex, then caller and workers run the same TakePieces loop until
 * it is used up. The last thread to finish wakes the caller.
 */
#include "map/worker_pool.h"

#include <algorithm>

namespace kynex::map {

WorkerPool::WorkerPool(unsigned threads) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  workers_.reserve(threads - 1);
  for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void WorkerPool::TakePieces() {
  const Work* work = nullptr;
  std::size_t count = 0, grain = 1;
  {
    std::lock_guard lock(mutex_);
    work = work_;
    count = count_;
    grain = grain_;
  }
  for (;;) {
    // With count 10 and grain 4 the starts are 0, 4 and 8; the piece at 8 is cut to 2 items, and a
    // start of 12 ends the loop.
    const std::size_t begin = next_.fetch_add(grain, std::memory_order_relaxed);
    if (begin >= count) break;
    (*work)(begin, std::min(count, begin + grain));
  }
  std::lock_guard lock(mutex_);
  if (--busy_ == 0) done_.notify_all();
}

void WorkerPool::WorkerLoop() {
  unsigned long seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    TakePieces();
  }
}

void WorkerPool::ForEach(std::size_t count, std::size_t grain, const Work& work) {
  if (count == 0) return;
  grain = std::max<std::size_t>(grain, 1);
  if (workers_.empty() || count <= grain) {
    work(0, count);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    work_ = &work;
    count_ = count;
    grain_ = grain;
    next_.store(0, std::memory_order_relaxed);
    // A worker that wakes too late for a piece still counts itself out, so none is left reading
    // this range when the next one resets next_.
    busy_ = size();
    ++generation_;
  }
  wake_.notify_all();
  TakePieces();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return busy_ == 0; });
  work_ = nullptr;
}

}  // namespace kynex::map
