// A fixed set of threads that share out one range of work at a time: the
// map's cells are computed on every core.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kynex::map {

class WorkerPool {
 public:
  // `threads` counts the caller too; 0 takes one per hardware thread.
  explicit WorkerPool(unsigned threads = 0);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Threads that work on a range, the caller included.
  unsigned size() const { return static_cast<unsigned>(workers_.size()) + 1; }

  // Calls work(begin, end) on pieces of [0, count) until all of it is done,
  // on every thread at once; returns when the last piece is finished. Pieces
  // hold `grain` items (the last one fewer). Not to be called from `work`.
  using Work = std::function<void(std::size_t begin, std::size_t end)>;
  void ForEach(std::size_t count, std::size_t grain, const Work& work);

 private:
  void WorkerLoop();
  void TakePieces();

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  // The range being shared out, set under mutex_ before a range starts;
  // pieces are then taken by counting next_ up, without the lock, so that
  // small pieces on many threads do not queue for it. Every thread takes
  // part in every range, so busy_ counts them all down.
  const Work* work_ = nullptr;
  std::size_t count_ = 0;
  std::size_t grain_ = 1;
  std::atomic<std::size_t> next_{0};
  unsigned busy_ = 0;             // threads still working on the current range
  unsigned long generation_ = 0;  // bumped for every range
  bool stopping_ = false;
};

}  // namespace kynex::map
