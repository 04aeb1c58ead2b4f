#include "compositor/row_bands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "compositor/compose_frame.h"
#include "platform/win32/thread.h"

namespace composite {
namespace {

// Beyond this the memory bandwidth, not the threads, bounds a full-HD frame.
constexpr unsigned max_threads = 8;
// Below this a band costs less than waking a thread for it.
constexpr std::uint64_t min_band_pixels = 1u << 15;
// More bands than threads, so that a thread held up elsewhere delays less.
constexpr unsigned bands_per_thread = 4;

std::atomic<unsigned> configured_threads{0};

unsigned thread_count() {
  const unsigned n = configured_threads.load(std::memory_order_relaxed);
  return n ? n : std::clamp(std::thread::hardware_concurrency(), 1u, max_threads);
}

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

  void Run(std::uint32_t width, std::uint32_t height, BandFunction band, const void* context) {
    const std::uint64_t by_size = std::uint64_t{width} * height / min_band_pixels;
    const unsigned threads = thread_count();
    const auto bands = static_cast<std::uint32_t>(
        std::min<std::uint64_t>({by_size, std::uint64_t{threads} * bands_per_thread, height}));
    std::unique_lock run(run_lock_, std::try_to_lock);
    if (threads < 2 || bands < 2 || !run.owns_lock() || !StartWorkers(threads - 1)) {
      band(context, {0, height});
      return;
    }
    const Job job{band, context, height, bands};
    {
      std::lock_guard guard(lock_);
      job_ = job;
      next_.store(0, std::memory_order_relaxed);
      participants_ = std::min<unsigned>(threads - 1, static_cast<unsigned>(workers_.size()));
      busy_ = participants_;
      ++generation_;
    }
    wake_.notify_all();
    Work(job);
    std::unique_lock guard(lock_);
    done_.wait(guard, [&] { return busy_ == 0; });
  }

 private:
  struct Job {
    BandFunction band = nullptr;
    const void* context = nullptr;
    std::uint32_t height = 0;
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
    for (std::uint32_t b; (b = next_.fetch_add(1, std::memory_order_relaxed)) < job.bands;) {
      const auto row = [&](std::uint32_t k) {
        return static_cast<std::uint32_t>(std::uint64_t{job.height} * k / job.bands);
      };
      job.band(job.context, {row(b), row(b + 1)});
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

  std::mutex run_lock_;  // one frame at a time uses the pool
  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::unique_ptr<win32::thread>> workers_;
  Job job_;
  std::atomic<std::uint32_t> next_{0};
  unsigned participants_ = 0;
  unsigned busy_ = 0;
  std::uint64_t generation_ = 0;
  bool quit_ = false;
};

}  // namespace

void run_row_bands(std::uint32_t width, std::uint32_t height, BandFunction band, const void* context) {
  static BandPool pool;
  pool.Run(width, height, band, context);
}

}  // namespace composite

void set_compose_threads(unsigned count) { composite::configured_threads.store(count, std::memory_order_relaxed); }
