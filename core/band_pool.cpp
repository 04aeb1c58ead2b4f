#include "core/band_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win32/thread.h"

namespace core {
namespace {

// The caller waits for its bands to be done, not for the workers to wake.
thread_local bool in_band = false;

// How long a thread keeps polling before it sleeps. A tracker's frame makes about a hundred
// calls, and a sleeping thread takes microseconds to wake. The caller, waiting for the last
// bands of its own call, polls long enough to cover the seats' uneven shares: that wait is on
// the frame's path, and only one thread pays for it. A worker waiting for the next call polls
// only briefly: on eight threads seven of them would otherwise burn the machine's cores through
// every gap between calls, which on a shared desktop the host and the UI need.
constexpr auto kCallerSpin = std::chrono::microseconds(50);
constexpr auto kWorkerSpin = std::chrono::microseconds(5);

inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Polls `ready` until it holds or `spin` has passed; returns its last value.
template <class Ready>
bool spin_until(std::chrono::microseconds spin, const Ready& ready) {
  const auto until = std::chrono::steady_clock::now() + spin;
  for (;;) {
    for (int k = 0; k < 16; ++k) {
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
    quit_.store(true);
    for (unsigned k = 0; k < started_; ++k) Wake(*workers_[k]);
    for (unsigned k = 0; k < started_; ++k) workers_[k]->thread->wait();
  }

  void Run(std::uint32_t bands, unsigned threads, BandFunction band, const void* context) {
    // A band that splits its own work runs it alone: the pool is taken, and the caller's own
    // band would otherwise try the run lock it holds.
    if (in_band) threads = 1;
    std::unique_lock run(run_lock_, std::defer_lock);
    if (threads >= 2 && bands >= 2) run.try_lock();
    if (!run.owns_lock() || !StartWorkers(std::min(threads, kSeats) - 1)) {
      for (std::uint32_t b = 0; b < bands; ++b) band(context, b);
      return;
    }
    // No more helpers than bands beside the caller's: a woken worker without a band only
    // costs the others a look at the call.
    const Job job = {band, context, bands, call_.load(std::memory_order_relaxed) + 1,
                     std::min({std::min(threads, kSeats) - 1, started_, bands - 1})};
    // The bands done are counted on from call to call, so that nothing of the pool's shared
    // state needs resetting (each reset is a cache line taken back from a worker's core).
    const std::uint64_t target = done_target_ += bands;
    published_.Write(job);
    call_.store(job.call, std::memory_order_seq_cst);
    WakeAfter(0, job);
    const auto done = [&] { return done_bands_.load(std::memory_order_seq_cst) == target; };
    Work(job, 0, done);
    if (!spin_until(kCallerSpin, done)) Sleep(done);
    if (failed_.load(std::memory_order_relaxed)) {
      failed_.store(false, std::memory_order_relaxed);
      std::rethrow_exception(std::exchange(error_, nullptr));
    }
  }

 private:
  // Seat 0 is the caller's, seat k + 1 always worker k's. Each seat owns an equal share of a
  // call's bands, in band order, and takes the others' only when its own are done: calls over
  // the same data in the same bands find each band's data in the cache of the core that had it
  // the last time, instead of moving it between cores on every call.
  static constexpr unsigned kSeats = 64;

  struct Job {
    BandFunction band = nullptr;
    const void* context = nullptr;
    std::uint32_t bands = 0;
    std::uint32_t call = 0;
    unsigned helpers = 0;  // seats 1 to helpers take part
  };

  // The current call's job as a sequence lock: the workers copy it at once without taking a
  // lock, and copy again when the caller was writing it meanwhile (a worker late for a call).
  // Only the caller holding run_lock_ writes it. Each field is stored with release and loaded
  // with acquire, which keeps the odd version before the fields for a reader that sees any new
  // field, and the fields before the reader's second look at the version.
  class PublishedJob {
   public:
    void Write(const Job& job) {
      const std::uint32_t v = version_.load(std::memory_order_relaxed);
      version_.store(v + 1, std::memory_order_relaxed);
      band_.store(job.band, std::memory_order_release);
      context_.store(job.context, std::memory_order_release);
      bands_.store(job.bands, std::memory_order_release);
      call_.store(job.call, std::memory_order_release);
      helpers_.store(job.helpers, std::memory_order_release);
      version_.store(v + 2, std::memory_order_release);
    }

    Job Read() const {
      for (;;) {
        const std::uint32_t v = version_.load(std::memory_order_acquire);
        if (v % 2 != 0) {
          pause();
          continue;
        }
        const Job job{band_.load(std::memory_order_acquire), context_.load(std::memory_order_acquire),
                      bands_.load(std::memory_order_acquire), call_.load(std::memory_order_acquire),
                      helpers_.load(std::memory_order_acquire)};
        if (version_.load(std::memory_order_relaxed) == v) return job;
      }
    }

   private:
    std::atomic<std::uint32_t> version_{0};  // odd while written
    std::atomic<BandFunction> band_{nullptr};
    std::atomic<const void*> context_{nullptr};
    std::atomic<std::uint32_t> bands_{0};
    std::atomic<std::uint32_t> call_{0};
    std::atomic<unsigned> helpers_{0};
  };

  // The next band of a seat's share, claimed as the call's number in the high half and the
  // band in the low half, so that a worker waking late for an ended call claims nothing of the
  // next one. A word still of an earlier call is a share nobody has started: whoever claims
  // first starts it. A share on its own cache line: the seats claim side by side.
  struct alignas(64) Range {
    std::atomic<std::uint64_t> next{0};
  };

  struct Worker {
    std::unique_ptr<win32::thread> thread;
    std::atomic<bool> sleeping{false};
    std::binary_semaphore wake{0};
  };

  // False when not even one worker could be started.
  bool StartWorkers(unsigned wanted) {
    try {
      for (; started_ < wanted; ++started_) {
        auto worker = std::make_unique<Worker>();
        const unsigned seat = started_ + 1;
        Worker* self = worker.get();
        workers_[started_] = std::move(worker);
        self->thread = std::make_unique<win32::thread>([this, self, seat] { return Serve(*self, seat); }, false);
      }
    } catch (...) {
      // Fewer threads than asked: the ones there share the bands.
      workers_[started_].reset();
    }
    return started_ > 0;
  }

  // The next band of share r, or false when none is left (or the call has ended). Every
  // share of an ended call was claimed to its end, or was empty, so a worker late for it finds
  // nothing to claim and changes nothing.
  bool Claim(const Job& job, unsigned r, std::uint32_t end, std::uint32_t& b) {
    std::atomic<std::uint64_t>& next = ranges_[r].next;
    const std::uint64_t call = std::uint64_t{job.call} << 32;
    std::uint64_t word = next.load(std::memory_order_acquire);
    for (;;) {
      const auto word_call = static_cast<std::uint32_t>(word >> 32);
      if (static_cast<std::int32_t>(word_call - job.call) > 0) return false;
      b = word_call == job.call ? static_cast<std::uint32_t>(word) : band_start(job.bands, job.helpers + 1, r);
      if (b >= end) return false;
      if (next.compare_exchange_weak(word, call | (b + 1), std::memory_order_acq_rel)) return true;
    }
  }

  // The seat's own share first, then the following seats' in turn.
  // The bands of each share are counted as soon as that share is done, so that a call can end
  // while the seats still look through the others' shares; the caller stops looking once it has.
  template <class Ended>
  void Work(const Job& job, unsigned seat, const Ended& ended) {
    const unsigned seats = job.helpers + 1;
    for (unsigned k = 0; k < seats && !ended(); ++k) {
      const unsigned r = (seat + k) % seats;
      const std::uint32_t end = band_start(job.bands, seats, r + 1);
      std::uint32_t finished = 0;
      for (std::uint32_t b; Claim(job, r, end, b); ++finished) RunBand(job, b);
      if (finished != 0) Count(finished);
    }
  }

  void RunBand(const Job& job, std::uint32_t b) {
    try {
      const InBand inside;
      job.band(job.context, b);
    } catch (...) {
      std::lock_guard guard(lock_);
      if (!failed_.load(std::memory_order_relaxed)) error_ = std::current_exception();
      failed_.store(true, std::memory_order_relaxed);
    }
  }

  void Count(std::uint32_t finished) {
    done_bands_.fetch_add(finished, std::memory_order_seq_cst);
    // The caller announces its sleep before its last look at the count, and this look follows
    // the count: one of the two sees the other. Under the lock, so that a caller between its
    // look and its wait still hears it.
    if (!caller_sleeping_.load(std::memory_order_seq_cst)) return;
    std::lock_guard guard(lock_);
    done_.notify_all();
  }

  template <class Done>
  void Sleep(const Done& done) {
    std::unique_lock guard(lock_);
    caller_sleeping_.store(true, std::memory_order_seq_cst);
    done_.wait(guard, done);
    caller_sleeping_.store(false, std::memory_order_relaxed);
  }

  // Waking a thread costs its waker a few microseconds: seat s wakes seats 2s + 1 and 2s + 2,
  // so that no thread pays for all. A worker still polling needs no wake.
  void WakeAfter(unsigned seat, const Job& job) {
    for (const unsigned t : {2 * seat + 1, 2 * seat + 2})
      if (t <= job.helpers) Wake(*workers_[t - 1]);
  }

  // The look before the exchange leaves the flag's cache line shared while its worker polls.
  static void Wake(Worker& worker) {
    if (worker.sleeping.load(std::memory_order_seq_cst) && worker.sleeping.exchange(false)) worker.wake.release();
  }

  // Polls, then sleeps, until a call newer than `seen` or the end of the pool. The sleeper
  // announces itself before its last look, the waker publishes the call before looking for
  // sleepers: one of the two sees the other.
  void AwaitCall(Worker& self, std::uint32_t seen) {
    const auto news = [&] { return quit_.load() || call_.load(std::memory_order_seq_cst) != seen; };
    if (spin_until(kWorkerSpin, news)) return;
    self.sleeping.store(true);
    if (!news()) return self.wake.acquire();
    // A waker that found the flag set owes this sleep its release: take it.
    if (!self.sleeping.exchange(false)) self.wake.acquire();
  }

  unsigned Serve(Worker& self, unsigned seat) {
    std::uint32_t seen = 0;
    for (;;) {
      AwaitCall(self, seen);
      if (quit_.load()) return 0;
      const Job job = published_.Read();
      seen = job.call;
      if (seat > job.helpers) continue;
      WakeAfter(seat, job);
      Work(job, seat, [] { return false; });
    }
  }

  std::mutex run_lock_;  // one call at a time has the pool
  std::mutex lock_;  // for the failure and the caller's sleep
  std::condition_variable done_;
  std::atomic<bool> caller_sleeping_{false};
  std::unique_ptr<Worker> workers_[kSeats - 1];
  unsigned started_ = 0;  // changed only by a caller holding run_lock_
  Range ranges_[kSeats];
  PublishedJob published_;
  std::atomic<std::uint32_t> call_{0};  // the last call published, for the workers to poll
  std::atomic<std::uint64_t> done_bands_{0};  // over all calls
  std::uint64_t done_target_ = 0;              // done_bands_ when the current call has ended
  std::exception_ptr error_;
  std::atomic<bool> failed_{false};  // error_ holds the current call's first failure
  std::atomic<bool> quit_{false};
};

}  // namespace

void run_bands(std::uint32_t bands, unsigned threads, BandFunction band, const void* context) {
  static BandPool pool;
  pool.Run(bands, threads, band, context);
}

unsigned default_band_threads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

}  // namespace core
