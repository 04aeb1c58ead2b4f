#include "core/band_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Work for the calling thread that lasts `time`: the pool gives a call as many threads as its
// work is worth, so bands that must run side by side must also take their time.
void busy_for(std::chrono::microseconds time) {
  const auto until = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < until) {
  }
}
constexpr auto kBandWork = std::chrono::milliseconds(1);

TEST(BandPool, RunsEveryBandOnceForAnyNumberOfThreads) {
  for (const unsigned threads : {0u, 1u, 2u, 5u, 8u}) {
    for (const std::uint32_t bands : {0u, 1u, 3u, 64u}) {
      std::vector<std::atomic<int>> runs(bands);
      core::for_bands(bands, threads, [&](std::uint32_t b) { ++runs[b]; });
      for (std::uint32_t b = 0; b < bands; ++b) EXPECT_EQ(runs[b], 1) << threads << " threads, band " << b;
    }
  }
}

// Each band waits until all of the call's bands have begun: only workers woken for the call,
// one per band beside the caller, let it end. Calls of fewer bands than threads come first, so
// that workers left over from them must not hold seats of a later call.
TEST(BandPool, WakesAWorkerForEveryBandBesideTheCallers) {
  for (const auto& call : {std::pair{2u, 8u}, {3u, 8u}, {4u, 4u}, {6u, 8u}}) {
    // Plain variables, not a structured binding: clang 14 lets no lambda capture a binding.
    const unsigned bands = call.first, threads = call.second;
    std::atomic<unsigned> begun{0};
    std::atomic<bool> all_at_once{true};
    core::for_bands(bands, threads, [&](std::uint32_t) {
      busy_for(kBandWork);
      ++begun;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (begun < bands)
        if (std::chrono::steady_clock::now() > deadline) {
          all_at_once = false;
          return;
        }
    });
    EXPECT_TRUE(all_at_once) << bands << " bands, " << threads << " threads";
  }
}

// Calls over the same bands find each band on the thread that ran it the last time, the first
// on the caller's, as long as no thread takes another's band: here none can, since every band
// waits until all have begun.
TEST(BandPool, ABandStaysOnItsThreadFromCallToCall) {
  for (const unsigned threads : {2u, 5u, 8u}) {
    std::vector<std::vector<std::thread::id>> runs;
    for (int call = 0; call < 3; ++call) {
      std::vector<std::thread::id> ran(threads);
      std::atomic<unsigned> begun{0};
      core::for_bands(threads, threads, [&](std::uint32_t b) {
        busy_for(kBandWork);
        ran[b] = std::this_thread::get_id();
        ++begun;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (begun < threads && std::chrono::steady_clock::now() < deadline) {
        }
      });
      runs.push_back(ran);
    }
    EXPECT_EQ(runs[0][0], std::this_thread::get_id()) << threads << " threads";
    for (std::size_t call = 1; call < runs.size(); ++call) EXPECT_EQ(runs[call], runs[0]) << threads << " threads";
  }
}

// Calls of a kind whose work would not pay for waking a thread (16 bands of a microsecond) keep
// to the calling thread; when the same kind of call grows to work worth
// splitting, it is split again.
TEST(BandPool, GivesACallAsManyThreadsAsItsWorkIsWorth) {
  const auto threads_of_a_call = [](std::chrono::microseconds band_work) {
    std::mutex lock;
    std::set<std::thread::id> ran_on;
    core::for_bands(16, 4, [&](std::uint32_t) {
      busy_for(band_work);
      const std::lock_guard guard(lock);
      ran_on.insert(std::this_thread::get_id());
    });
    return ran_on;
  };
  constexpr auto little = std::chrono::microseconds(1);
  // The pool learns from a few calls what the kind costs.
  for (int call = 0; call < 10; ++call) threads_of_a_call(little);
  // A call stretched by the machine's other work may be taken for a larger one now and then.
  int alone = 0;
  for (int call = 0; call < 100; ++call) alone += threads_of_a_call(little).size() == 1;
  EXPECT_GE(alone, 90);
  // The first call of the grown work is timed on the calling thread alone; those after it are split.
  threads_of_a_call(4 * kBandWork);
  EXPECT_GT(threads_of_a_call(4 * kBandWork).size(), 1u);
}

// Work that splits itself may be called from a band: on the caller's thread too, whose call
// holds the pool.
TEST(BandPool, ABandMaySplitItsOwnWork) {
  std::vector<std::atomic<int>> runs(8 * 16);
  core::for_bands(8, 4, [&](std::uint32_t outer) {
    core::for_bands(16, 4, [&](std::uint32_t inner) { ++runs[outer * 16 + inner]; });
  });
  for (std::size_t k = 0; k < runs.size(); ++k) EXPECT_EQ(runs[k], 1) << "band " << k;
}

TEST(BandPool, RaisesTheFailureOfABandAfterTheOthersHaveEnded) {
  std::atomic<int> running{0};
  const auto fail_one = [&](std::uint32_t b) {
    ++running;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    --running;
    if (b == 5) throw std::runtime_error("band 5");
  };
  EXPECT_THROW(core::for_bands(16, 4, fail_one), std::runtime_error);
  EXPECT_EQ(running, 0);
  // The pool serves the next call as before.
  std::atomic<int> count{0};
  core::for_bands(16, 4, [&](std::uint32_t) { ++count; });
  EXPECT_EQ(count, 16);
}

TEST(BandPool, CallersAtOnceEachGetAllTheirBands) {
  std::vector<std::thread> callers;
  std::vector<int> totals(6, 0);
  for (int c = 0; c < 6; ++c)
    callers.emplace_back([&, c] {
      for (int round = 0; round < 20; ++round) {
        std::atomic<int> sum{0};
        core::for_bands(32, 4, [&](std::uint32_t b) { sum += static_cast<int>(b); });
        totals[c] += sum;
      }
    });
  for (std::thread& t : callers) t.join();
  for (int total : totals) EXPECT_EQ(total, 20 * (31 * 32 / 2));
}

}  // namespace
