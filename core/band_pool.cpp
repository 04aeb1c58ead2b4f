#include "core/band_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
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

// The bands of a call are claimed through one atomic word: the call's number in the high half,
// the next band in the low half, so that a worker waking late for an ended call claims nothing
// of the next one. The caller waits for its bands to be done, not for the workers to wake.
thread_local bool in_band = false;

// How long a thread that ran out of bands keeps polling before it sleeps. A tracker's frame
// makes about a hundred calls with gaps of microseconds between them, and a sleeping thread
// takes tens of microseconds to wake: without the polling, the waking, not the work, bounds
// the speed on small frames.
constexpr auto kSpin = std::chrono::microseconds(100);

inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Polls `ready` until it holds or kSpin has passed; returns its last value.
template <class Ready>
bool spin_until(const Ready& ready) {
  const auto until = std::chrono::steady_clock::now() + kSpin;
  for (;;) {
    for (int k = 0; k < 64; ++k) {
      if (ready()) return true;
      pause();
    }
    if (std::chrono::steady_clock::now() >= until) return ready();
  }
}

struct InBand {
  InBand() { in_band = true; }
  ~InBand() { in_band = false; }
  InBand(const InBand&) = delete;
  InBand& operator=(const InBand&) = delete;
};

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
    // A band that splits its own work runs it alone: the pool is taken, and the caller's own
    // band would otherwise try the run lock it holds.
    if (in_band) threads = 1;
    std::unique_lock run(run_lock_, std::defer_lock);
    if (threads >= 2 && bands >= 2) run.try_lock();
    if (!run.owns_lock() || !StartWorkers(threads - 1)) {
      for (std::uint32_t b = 0; b < bands; ++b) band(context, b);
      return;
    }
    Job job;
    unsigned wakes = 0;
    {
      std::lock_guard guard(lock_);
      // No more helpers than bands beside the caller's: a woken worker without a band only
      // costs the others the lock.
      job = {band, context, bands, call_.load(std::memory_order_relaxed) + 1,
             std::min({threads - 1, static_cast<unsigned>(workers_.size()), bands - 1})};
      job_ = job;
      seats_ = unwoken_ = job.helpers;
      done_bands_.store(0, std::memory_order_relaxed);
      error_ = nullptr;
      next_.store(std::uint64_t{job.call} << 32, std::memory_order_release);
      call_.store(job.call, std::memory_order_release);
      wakes = TakeWakes();
    }
    Wake(wakes);
    Work(job);
    const auto done = [&] { return done_bands_.load(std::memory_order_acquire) == bands; };
    spin_until(done);
    std::unique_lock guard(lock_);
    done_.wait(guard, done);
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  }

 private:
  struct Job {
    BandFunction band = nullptr;
    const void* context = nullptr;
    std::uint32_t bands = 0;
    std::uint32_t call = 0;
    unsigned helpers = 0;  // workers woken to take part
  };

  // False when not even one worker could be started.
  bool StartWorkers(unsigned wanted) {
    try {
      while (workers_.size() < wanted) {
        workers_.push_back(std::make_unique<win32::thread>([this] { return Serve(); }, false));
      }
    } catch (...) {
      // Fewer threads than asked: the ones there share the bands.
    }
    return !workers_.empty();
  }

  // The next band of the call, or false when none is left (or the call has ended).
  bool Claim(const Job& job, std::uint32_t& b) {
    std::uint64_t word = next_.load(std::memory_order_acquire);
    for (;;) {
      if (static_cast<std::uint32_t>(word >> 32) != job.call) return false;
      b = static_cast<std::uint32_t>(word);
      if (b >= job.bands) return false;
      if (next_.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel)) return true;
    }
  }

  void Work(const Job& job) {
    std::uint32_t finished = 0;
    for (std::uint32_t b; Claim(job, b); ++finished) {
      try {
        const InBand inside;
        job.band(job.context, b);
      } catch (...) {
        std::lock_guard guard(lock_);
        if (!error_) error_ = std::current_exception();
      }
    }
    if (finished == 0) return;
    if (done_bands_.fetch_add(finished, std::memory_order_acq_rel) + finished != job.bands) return;
    // Under the lock, so that a caller between its check and its wait still hears it.
    std::lock_guard guard(lock_);
    done_.notify_all();
  }

  // Waking a thread costs its waker a few microseconds: the caller wakes two workers, and each
  // worker taking a seat wakes up to two more, so that no thread pays for all. A wake that
  // finds no worker waiting is made up by the busy ones, which look for a seat when done.
  // Called with lock_ held.
  unsigned TakeWakes() {
    const unsigned n = std::min(unwoken_, 2u);
    unwoken_ -= n;
    return n;
  }

  void Wake(unsigned n) {
    for (unsigned k = 0; k < n; ++k) wake_.notify_one();
  }

  // Whichever workers wake first take the call's seats; the others wait for the next call.
  unsigned Serve() {
    std::uint32_t seen = 0;
    for (;;) {
      Job job;
      unsigned wakes = 0;
      spin_until([&] { return call_.load(std::memory_order_acquire) != seen; });
      {
        std::unique_lock guard(lock_);
        wake_.wait(guard, [&] { return quit_ || call_.load(std::memory_order_relaxed) != seen; });
        if (quit_) return 0;
        seen = call_.load(std::memory_order_relaxed);
        if (seats_ == 0) continue;
        --seats_;
        job = job_;
        wakes = TakeWakes();
      }
      Wake(wakes);
      Work(job);
    }
  }

  std::mutex run_lock_;  // one call at a time has the pool
  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::unique_ptr<win32::thread>> workers_;
  Job job_;
  std::atomic<std::uint64_t> next_{0};
  std::atomic<std::uint32_t> call_{0};  // written under lock_
  unsigned seats_ = 0;    // helpers the current call still takes
  unsigned unwoken_ = 0;  // of these, the ones no wake was sent for yet
  std::atomic<std::uint32_t> done_bands_{0};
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
