#include "core/band_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win32/thread.h"

namespace core {
namespace {

class BandPool {
 public:
  ~BandPool() {
    {
      std::lock_guard guard(lock_);
      quit_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker->wait();
  }

  void Run(std::uint32_t bands, unsigned threads, BandFunction band, const void* context) {
    std::unique_lock run(run_lock_, std::try_to_lock);
    if (threads < 2 || bands < 2 || !run.owns_lock() || !StartWorkers(threads - 1)) {
      for (std::uint32_t b = 0; b < bands; ++b) band(context, b);
      return;
    }
    const Job job{band, context, bands};
    {
      std::lock_guard guard(lock_);
      job_ = job;
      next_.store(0, std::memory_order_relaxed);
      participants_ = std::min<unsigned>(threads - 1, static_cast<unsigned>(workers_.size()));
      busy_ = participants_;
      error_ = nullptr;
      ++generation_;
    }
    wake_.notify_all();
    Work(job);
    std::unique_lock guard(lock_);
    done_.wait(guard, [&] { return busy_ == 0; });
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  }

 private:
  struct Job {
    BandFunction band = nullptr;
    const void* context = nullptr;
    std::uint32_t bands = 0;
  };

  // False when not even one worker could be started.
  bool StartWorkers(unsigned wanted) {
    try {
      while (workers_.size() < wanted) {
        const unsigned index = static_cast<unsigned>(workers_.size());
        workers_.push_back(std::make_unique<win32::thread>([this, index] { return Serve(index); }, false));
      }
    } catch (...) {
      // Fewer threads than asked: the ones there share the bands.
    }
    return !workers_.empty();
  }

  void Work(const Job& job) {
    try {
      for (std::uint32_t b; (b = next_.fetch_add(1, std::memory_order_relaxed)) < job.bands;) job.band(job.context, b);
    } catch (...) {
      // The bands not yet taken are given up; the caller learns of the first failure.
      next_.store(job.bands, std::memory_order_relaxed);
      std::lock_guard guard(lock_);
      if (!error_) error_ = std::current_exception();
    }
  }

  unsigned Serve(unsigned index) {
    std::uint64_t seen = 0;
    for (;;) {
      Job job;
      {
        std::unique_lock guard(lock_);
        wake_.wait(guard, [&] { return quit_ || generation_ != seen; });
        if (quit_) return 0;
        seen = generation_;
        if (index >= participants_) continue;
        job = job_;
      }
      Work(job);
      std::lock_guard guard(lock_);
      if (--busy_ == 0) done_.notify_all();
    }
  }

  std::mutex run_lock_;  // one call at a time has the pool
  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::unique_ptr<win32::thread>> workers_;
  Job job_;
  std::atomic<std::uint32_t> next_{0};
  unsigned participants_ = 0;
  unsigned busy_ = 0;
  std::uint64_t generation_ = 0;
  std::exception_ptr error_;
  bool quit_ = false;
};

}  // namespace

void run_bands(std::uint32_t bands, unsigned threads, BandFunction band, const void* context) {
  static BandPool pool;
  pool.Run(bands, threads, band, context);
}

unsigned default_band_threads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

}  // namespace core
