#include "compositor/image_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

// Source images made in memory: "name:WxH" is a W by H image. Counts its reads, can hold the
// first read until a number of other threads wait for it, and can fail its first reads.
struct FakeFiles {
  std::atomic<int> reads{0};
  std::atomic<int> failures_left{0};
  int hold_until_waiting = 0;
  ImageCache* cache = nullptr;

  ImageCache::SourceLoader loader() {
    return [this](const std::string& path, img::image<img::bgra>& image) {
      if (++reads == 1) {
        while (cache != nullptr && cache->waiting_threads() < hold_until_waiting) std::this_thread::yield();
      }
      if (failures_left > 0) {
        --failures_left;
        throw std::runtime_error("cannot read " + path);
      }
      unsigned w = 0;
      unsigned h = 0;
      std::sscanf(path.c_str() + path.find(':') + 1, "%ux%u", &w, &h);
      image.resize(w, h, 4);
      for (unsigned y = 0; y < h; ++y) {
        for (unsigned x = 0; x < w; ++x) image.rows[y][x] = {10, 20, 30, 255};
      }
    };
  }
};

class ImageCacheTest : public ::testing::Test {
 protected:
  ImageCacheTest() : cache_(files_.loader(), [] { return 16 * kGiB; }) {
    files_.cache = &cache_;
    cache_.SetQuota(0.5f);
  }

  // A request that must be composed (a mask tint over the underlay).
  MergeDetails masked(const std::string& underlay, const img::bitmask& mask, unsigned w, unsigned h) {
    MergeDetails r;
    r.Underlay = r.Mask = true;
    r.UnderlayFile = &underlay;
    r.MaskImage = &mask;
    r.MaskColor = {0, 0, 255, 0};
    r.MaskOpacity = 0.5f;
    r.Width = w;
    r.Height = h;
    return r;
  }

  FakeFiles files_;
  ImageCache cache_;
  const std::atomic<bool> go_on_{false};
};

TEST_F(ImageCacheTest, EightThreadsAskingForOneFileShareOneRead) {
  files_.hold_until_waiting = 7;
  std::vector<CacheEntry*> got(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { got[i] = cache_.GetSource("a:4x4", true); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(files_.reads, 1);
  for (CacheEntry* entry : got) EXPECT_EQ(entry, got[0]);
  EXPECT_EQ(cache_.use_count(got[0]), 8);
}

TEST_F(ImageCacheTest, FailedReadWakesTheWaitersWhoReadThemselves) {
  files_.hold_until_waiting = 7;
  files_.failures_left = 1;
  std::atomic<int> failed{0};
  std::vector<CacheEntry*> got;
  std::mutex got_lock;
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      try {
        CacheEntry* entry = cache_.GetSource("a:4x4", true);
        std::lock_guard lock(got_lock);
        got.push_back(entry);
      } catch (const std::runtime_error&) {
        ++failed;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(files_.reads, 2);
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(cache_.use_count(got[0]), 7);
  EXPECT_FALSE(cache_.IsLoading("a:4x4"));
}

TEST_F(ImageCacheTest, StopAfterALoadAbandonsTheFrameAndAWaiterComposesIt) {
  const std::string underlay = "u:4x4";
  img::bitmask mask(4, 4);
  mask.fill(true);
  const MergeDetails request = masked(underlay, mask, 4, 4);
  files_.hold_until_waiting = 1;  // the waiter for the same frame is there before the load ends
  const std::atomic<bool> stopped{true};
  CacheEntry* abandoned = reinterpret_cast<CacheEntry*>(1);
  std::thread newer_request_came([&] { abandoned = cache_.GetComposed(request, true, stopped); });
  while (files_.reads == 0) std::this_thread::yield();
  CacheEntry* composed = cache_.GetComposed(request, true, go_on_);
  newer_request_came.join();
  EXPECT_EQ(abandoned, nullptr);
  ASSERT_NE(composed, nullptr);
  // Half of (10, 20, 30, 255) and half of the red tint, halves to even: 142.5 gives 142.
  EXPECT_EQ(composed->image.rows[0][0], (img::bgra{5, 10, 142, 128}));
  EXPECT_EQ(files_.reads, 1) << "the waiter composes from the source the first load stored";
}

TEST_F(ImageCacheTest, AbandonedFrameIsNotStored) {
  const std::string underlay = "u:4x4";
  img::bitmask mask(4, 4);
  const std::atomic<bool> stopped{true};
  EXPECT_EQ(cache_.GetComposed(masked(underlay, mask, 4, 4), true, stopped), nullptr);
  EXPECT_FALSE(cache_.IsComposed(masked(underlay, mask, 4, 4)));
}

TEST_F(ImageCacheTest, UnderlayOfTheWrongSizeIsRefusedAndNothingIsLeftComposing) {
  const std::string underlay = "u:640x480";
  img::bitmask mask(720, 576);
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      cache_.GetComposed(masked(underlay, mask, 720, 576), true, go_on_);
      FAIL() << "composed from a source of the wrong size";
    } catch (const BadImageDim& e) {
      EXPECT_STREQ(e.what(), "Bad size of image u:640x480 - 640x480, expected - 720x576");
    }
  }
  EXPECT_EQ(cache_.entry_count(), 1u) << "only the source is stored";
}

TEST_F(ImageCacheTest, OverlayOfAnySizeComposes) {
  const std::string underlay = "u:8x6";
  MergeDetails r;
  r.Underlay = r.Overlay = true;
  r.UnderlayFile = &underlay;
  r.OverlayFile = "o:3x17";
  r.Width = 8;
  r.Height = 6;
  CacheRef frame;
  cache_.GetComposedRef(frame, go_on_, r, true);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->image.width, 8u);
  EXPECT_TRUE(cache_.IsComposed(r));
  EXPECT_EQ(cache_.use_count(frame.get()), 1) << "IsComposed gives its use back";
}

TEST_F(ImageCacheTest, PlainUnderlayIsTheSourceImageItself) {
  const std::string path = "p:5x5";
  MergeDetails plain;
  plain.Underlay = true;
  plain.UnderlayFile = &path;
  plain.Width = plain.Height = 9;  // not compared: nothing is composed
  CacheRef source;
  cache_.GetSourceRef(source, path, true);
  CacheRef frame;
  cache_.GetComposedRef(frame, go_on_, plain, true);
  EXPECT_EQ(frame.get(), source.get());
  EXPECT_EQ(cache_.use_count(source.get()), 2);
  frame.reset();
  EXPECT_EQ(cache_.use_count(source.get()), 1);
}

TEST_F(ImageCacheTest, EditedMaskIsNeverShownFromAnOldFrame) {
  const std::string underlay = "u:4x4";
  img::bitmask mask(4, 4);
  mask.fill(false);
  const MergeDetails request = masked(underlay, mask, 4, 4);
  CacheRef shown;
  cache_.GetComposedRef(shown, go_on_, request, true);
  const img::bgra before = shown->image.rows[0][0];

  mask.fill(true);  // edited in place while the old frame is still shown
  cache_.ForgetMask(&mask);
  CacheRef again;
  cache_.GetComposedRef(again, go_on_, request, true);
  EXPECT_NE(again.get(), shown.get());
  EXPECT_NE(again->image.rows[0][0], before);
  const CacheEntry* old_frame = shown.get();
  shown.reset();
  EXPECT_EQ(cache_.use_count(old_frame), -1);
}

TEST(ImageCacheQuota, BudgetIsAFractionOfPhysicalMemoryIn64Bits) {
  struct Case {
    std::uint64_t memory;
    float fraction;
    std::int64_t budget;
  };
  for (const Case& c : {Case{kGiB, 0.25f, 268435456}, Case{16 * kGiB, 0.75f, 12884901888},
                        Case{64 * kGiB, 0.5f, 34359738368}, Case{16 * kGiB, 0.0f, 0}}) {
    SCOPED_TRACE(c.memory);
    ImageCache cache({}, [&] { return c.memory; });
    cache.SetQuota(c.fraction);
    EXPECT_EQ(cache.budget(), c.budget);
    EXPECT_EQ(cache.free_bytes(), c.budget);
  }
}

TEST(ImageCacheQuota, LoweredQuotaEvictsWhatNobodyHolds) {
  FakeFiles files;
  ImageCache cache(files.loader(), [] { return std::uint64_t{1000}; });
  cache.SetQuota(1.0f);
  CacheRef held;
  cache.GetSourceRef(held, "a:10x10", true);  // 400 bytes
  CacheRef released;
  cache.GetSourceRef(released, "b:10x10", true);
  released.reset();
  cache.SetQuota(0.5f);
  EXPECT_EQ(cache.entry_count(), 1u);
  EXPECT_EQ(cache.free_bytes(), 100);
  cache.GetSource("b:10x10", true);
  EXPECT_EQ(files.reads, 3) << "the evicted file is read again";
}

}  // namespace
