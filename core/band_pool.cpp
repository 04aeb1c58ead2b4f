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

// The caller waits for its bands to be done, not for the workers to wake.
thread_local bool in_band = false;

// How long a thread keeps polling before it sleeps. Waking a sleeping thread costs its waker and
// the woken some microseconds of processor time each, and the woken starts tens of microseconds
// later. The caller, waiting for the last bands of its own call, polls long enough to cover the
// seats' uneven shares: that wait is on the frame's path, and only one thread pays for it. A
// worker polls for the next call only after the kinds of call that others follow within
// kWorkerSpin (a tracker's iterations, one serial step between their calls), and then no
// longer than that: polling through every gap, seven threads of eight would burn the cores
// that the host and the UI need.
constexpr auto kCallerSpin = std::chrono::microseconds(50);
constexpr auto kWorkerSpin = std::chrono::microseconds(30);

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

std::uint64_t nanoseconds_since(std::chrono::steady_clock::time_point start) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

// The share of a call's work below which one more thread does not pay for its wake.
constexpr std::uint64_t kShareNs = 20'000;

// What each kind of call costs and how soon the next call follows it, told apart by the band
// function and learnt from the last calls of each kind: a call runs on as many threads as it
// has shares of kShareNs of work (the first of its kind on all it may use), and its workers
// poll for the next call only when one mostly came within kWorkerSpin. The number of threads
// changes no result.
class CallHistory {
 public:
  unsigned Seats(BandFunction band, std::uint32_t bands, unsigned threads) const {
    const std::size_t slot = Find(band);
    if (slot == kSlots || entries_[slot].band != band) return threads;
    const std::uint64_t shares = entries_[slot].ns_per_band * bands / kShareNs;
    return static_cast<unsigned>(std::clamp<std::uint64_t>(shares, 1, threads));
  }

  bool NextComesSoon(BandFunction band) const {
    const std::size_t slot = Find(band);
    return slot == kSlots || entries_[slot].band != band || entries_[slot].soon >= 0;
  }

  // The mean of the last call and those before, so that one slow call does not settle it.
  void LearnCost(BandFunction band, std::uint32_t bands, std::uint64_t ns) {
    Entry* entry = Take(band);
    if (entry == nullptr) return;
    const std::uint64_t per_band = std::max<std::uint64_t>(1, ns / std::max(bands, 1u));
    entry->ns_per_band = entry->ns_per_band == 0 ? per_band : (entry->ns_per_band + per_band) / 2;
  }

  // Counted up for a next call within kWorkerSpin, down for a later one, within bounds: the
  // last few calls decide.
  void LearnGap(BandFunction band, std::chrono::nanoseconds gap) {
    Entry* entry = Take(band);
    if (entry == nullptr) return;
    constexpr int bound = 3;
    entry->soon = static_cast<signed char>(std::clamp(entry->soon + (gap < kWorkerSpin ? 1 : -1), -bound, bound - 1));
  }

 private:
  struct Entry {
    BandFunction band = nullptr;
    std::uint64_t ns_per_band = 0;  // 0 until timed
    signed char soon = 0;           // >= 0: the next call mostly came soon
  };
  // A program has a fixed set of band functions, a few dozen: slots are taken, never freed.
  // With more kinds than slots the rest run as if never seen.
  static constexpr int kSlotBits = 8;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

  // The band's slot, or the free one where it goes; kSlots when the table is full.
  std::size_t Find(BandFunction band) const {
    const auto key = reinterpret_cast<std::uintptr_t>(band);
    std::size_t slot = (key >> 4) * 0x9E3779B97F4A7C15ull >> (64 - kSlotBits);
    for (std::size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) % kSlots)
      if (entries_[slot].band == band || entries_[slot].band == nullptr) return slot;
    return kSlots;
  }

  Entry* Take(BandFunction band) {
    const std::size_t slot = Find(band);
    if (slot == kSlots) return nullptr;
    entries_[slot].band = band;
    return &entries_[slot];
  }

  Entry entries_[kSlots];
};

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
    threads = std::min(threads, kSeats);
    std::unique_lock run(run_lock_, std::defer_lock);
    if (threads >= 2 && bands >= 2) run.try_lock();
    const unsigned seats = run.owns_lock() ? history_.Seats(band, bands, threads) : 1;
    if (seats < 2 || !StartWorkers(threads - 1)) {
      const bool timed = run.owns_lock();
      if (timed) run.unlock();
      RunAlone(bands, band, context, timed);
      return;
    }
    // The bands done are counted on from call to call, so that nothing of the pool's shared
    // state needs resetting (each reset is a cache line taken back from a worker's core).
    const std::uint64_t target = done_target_ += bands;
    if (last_band_ != nullptr) history_.LearnGap(last_band_, std::chrono::steady_clock::now() - last_end_);
    // No more helpers than bands beside the caller's: a woken worker without a band only
    // costs the others a look at the call.
    const Job job = {band,   context, bands, call_.load(std::memory_order_relaxed) + 1,
                     std::min({seats - 1, started_, bands - 1}), target, history_.NextComesSoon(band)};
    published_.Write(job);
    call_.store(job.call, std::memory_order_seq_cst);
    WakeAfter(0, job);
    const auto done = [&] { return done_bands_.load(std::memory_order_seq_cst) == target; };
    Work(job, 0, done);
    if (!spin_until(kCallerSpin, done)) Sleep(done);
    // Every share's time was added before its bands were counted.
    history_.LearnCost(band, bands, busy_ns_.exchange(0, std::memory_order_relaxed));
    last_band_ = band;
    last_end_ = std::chrono::steady_clock::now();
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
    std::uint64_t target = 0;  // the count of bands done at the call's end
    bool next_soon = true;     // the workers poll for the next call before they sleep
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
      target_.store(job.target, std::memory_order_release);
      next_soon_.store(job.next_soon, std::memory_order_release);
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
                      helpers_.load(std::memory_order_acquire), target_.load(std::memory_order_acquire),
                      next_soon_.load(std::memory_order_acquire)};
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
    std::atomic<std::uint64_t> target_{0};
    std::atomic<bool> next_soon_{true};
  };

  // The next band of a seat's share, claimed as the call's number in the high half and the
  // band in the low half, so that a worker waking late for an ended call claims nothing of the
  // next one. A word still of an earlier call is a share nobody has started: whoever claims
  // first starts it. A share on its own cache line: the seats claim side by side.
  struct alignas(64) Range {
    std::atomic<std::uint64_t> next{0};
  };

  // A binary semaphore that waits in the kernel at once: the standard one first yields the
  // processor a few times, and on a busy machine each yield hands the core to another process.
  class WakeSignal {
   public:
    void release() {
      {
        const std::lock_guard guard(lock_);
        given_ = true;
      }
      given_cv_.notify_one();
    }
    void acquire() {
      std::unique_lock guard(lock_);
      given_cv_.wait(guard, [this] { return given_; });
      given_ = false;
    }

   private:
    std::mutex lock_;
    std::condition_variable given_cv_;
    bool given_ = false;
  };

  struct Worker {
    std::unique_ptr<win32::thread> thread;
    std::atomic<bool> sleeping{false};
    WakeSignal wake;
  };

  // Every band on the calling thread, in order; `timed` when the caller is to learn their cost.
  void RunAlone(std::uint32_t bands, BandFunction band, const void* context, bool timed) {
    const auto start = std::chrono::steady_clock::now();
    for (std::uint32_t b = 0; b < bands; ++b) band(context, b);
    if (!timed) return;
    const std::uint64_t ns = nanoseconds_since(start);
    // The costs belong to the caller holding the pool; another caller may have it by now.
    const std::unique_lock run(run_lock_, std::try_to_lock);
    if (run.owns_lock()) history_.LearnCost(band, bands, ns);
  }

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
      const auto start = std::chrono::steady_clock::now();
      std::uint32_t finished = 0;
      for (std::uint32_t b; Claim(job, r, end, b); ++finished) RunBand(job, b);
      if (finished == 0) continue;
      busy_ns_.fetch_add(nanoseconds_since(start), std::memory_order_relaxed);
      Count(finished);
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
  void AwaitCall(Worker& self, std::uint32_t seen, bool poll) {
    const auto news = [&] { return quit_.load() || call_.load(std::memory_order_seq_cst) != seen; };
    if (poll && spin_until(kWorkerSpin, news)) return;
    self.sleeping.store(true);
    if (!news()) return self.wake.acquire();
    // A waker that found the flag set owes this sleep its release: take it.
    if (!self.sleeping.exchange(false)) self.wake.acquire();
  }

  unsigned Serve(Worker& self, unsigned seat) {
    std::uint32_t seen = 0;
    bool poll = false;
    for (;;) {
      AwaitCall(self, seen, poll);
      if (quit_.load()) return 0;
      const Job job = published_.Read();
      seen = job.call;
      // A worker left out of a call sleeps: the next that needs it wakes it. A worker late for
      // a call that has ended wakes nobody for it.
      poll = seat <= job.helpers && job.next_soon;
      if (seat > job.helpers || done_bands_.load(std::memory_order_seq_cst) >= job.target) continue;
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
  std::atomic<std::uint64_t> busy_ns_{0};     // the current call's time in its bands, all seats'
  // Changed only by a caller holding run_lock_:
  CallHistory history_;
  BandFunction last_band_ = nullptr;  // of the last call on the workers
  std::chrono::steady_clock::time_point last_end_;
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
