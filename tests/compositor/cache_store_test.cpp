#include "compositor/cache_store.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A source entry of `bytes` bytes (a one-row image; bytes a multiple of 4).
std::unique_ptr<CacheEntry> source(const std::string& path, std::uint32_t bytes) {
  auto entry = std::make_unique<CacheEntry>(CacheKey(path));
  entry->image.resize(bytes / 4, 1, 4);
  return entry;
}

std::vector<std::string> paths_by_use(const CacheStore& store) {
  std::vector<std::string> paths;
  for (const CacheEntry* entry : store.entries_by_use()) paths.push_back(entry->key.path());
  return paths;
}

MergeDetails masked_request(const std::string& underlay, const img::bitmask& mask) {
  MergeDetails r;
  r.Underlay = r.Mask = true;
  r.UnderlayFile = &underlay;
  r.MaskImage = &mask;
  r.Width = r.Height = 2;
  return r;
}

std::unique_ptr<CacheEntry> composed(const MergeDetails& request, std::uint32_t bytes) {
  auto entry = std::make_unique<CacheEntry>(CacheKey(request));
  entry->image.resize(bytes / 4, 1, 4);
  return entry;
}

TEST(CacheStore, TrimEvictsFromTheLeastRecentlyUsedEndAndKeepsEntriesInUse) {
  CacheStore store;
  store.SetBudget(100);
  store.Add(source("a", 40), true, true);
  store.Add(source("b", 40), false, true);
  store.Add(source("c", 40), false, true);  // 120 bytes: b, the oldest unused, goes
  EXPECT_EQ(paths_by_use(store), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(store.free(), 20);

  store.Add(source("d", 40), false, false);  // at the old end, so the first to go
  EXPECT_EQ(paths_by_use(store), (std::vector<std::string>{"c", "a"}));

  store.Add(source("e", 80), true, true);  // in use: c goes, a stays although over budget
  EXPECT_EQ(paths_by_use(store), (std::vector<std::string>{"e", "a"}));
  EXPECT_EQ(store.free(), -20);
}

TEST(CacheStore, FindCountsAUseAndTouchMovesToTheFront) {
  CacheStore store;
  store.SetBudget(1000);
  store.Add(source("a", 4), false, true);
  store.Add(source("b", 4), false, true);
  CacheEntry* a = store.Find(CacheKey(std::string("a")), false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(store.use_count(a), 1);
  EXPECT_EQ(paths_by_use(store), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(store.Find(CacheKey(std::string("a")), true), a);
  EXPECT_EQ(store.use_count(a), 2);
  EXPECT_EQ(paths_by_use(store), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(store.Find(CacheKey(std::string("A")), true), nullptr) << "paths are case-sensitive";
}

TEST(CacheStore, PlainUnderlayRequestFindsTheSourceEntryOfItsPath) {
  CacheStore store;
  store.SetBudget(1000);
  const std::string path = "frame_0001.png";
  CacheEntry* stored = store.Add(source(path, 4), false, true);
  MergeDetails plain;
  plain.Underlay = true;
  plain.UnderlayFile = &path;
  EXPECT_EQ(store.Find(CacheKey(plain), true), stored);
  plain.UnderlayTransform.x = 0.5;  // resampled: a composition of its own
  EXPECT_EQ(store.Find(CacheKey(plain), true), nullptr);
}

TEST(CacheStore, ReleaseDeletesAtOnceOnlyWhenOverBudget) {
  struct Case {
    std::int64_t budget;
    bool kept;
  };
  for (const Case& c : {Case{0, false}, Case{39, false}, Case{40, true}}) {
    SCOPED_TRACE(c.budget);
    CacheStore store;
    store.SetBudget(c.budget);
    CacheEntry* a = store.Add(source("a", 40), true, true);
    store.Release(a);
    EXPECT_EQ(store.use_count(a) == 0, c.kept);
    EXPECT_EQ(store.entry_count(), c.kept ? 1u : 0u);
  }
}

TEST(CacheStore, ReleasingWhatIsNotStoredIsABadRelease) {
  CacheStore store;
  store.SetBudget(0);
  CacheEntry* a = store.Add(source("a", 40), true, true);
  store.Release(a);  // deleted: over budget
  try {
    store.Release(a);
    FAIL() << "released twice";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "bad release");
  }
}

TEST(CacheStore, PurgeKeepsExactlyTheEntriesInUse) {
  CacheStore store;
  store.SetBudget(1000);
  store.Add(source("a", 4), true, true);
  store.Add(source("b", 4), false, true);
  store.Add(source("c", 4), true, false);
  store.Add(source("d", 0), false, true);  // an empty image counts nothing, and still goes
  store.Purge();
  EXPECT_EQ(paths_by_use(store), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(store.free(), 1000 - 8);
}

TEST(CacheStore, ForgottenMaskFramesAreNeverFoundAgain) {
  CacheStore store;
  store.SetBudget(1000);
  const std::string path = "u.png";
  img::bitmask edited(2, 2);
  img::bitmask other(2, 2);
  const MergeDetails request = masked_request(path, edited);
  CacheEntry* held = store.Add(composed(request, 16), true, true);
  store.Add(composed(masked_request(path, other), 16), false, true);
  MergeDetails unused_request = request;
  unused_request.MaskTransform.x = 1;
  store.Add(composed(unused_request, 16), false, true);

  store.ForgetMask(&edited);
  EXPECT_EQ(store.entry_count(), 2u) << "the unused frame of the mask goes, the other mask's stays";
  EXPECT_EQ(store.use_count(held), 1) << "a frame in use stays until released";
  EXPECT_EQ(store.Find(CacheKey(request), true), nullptr);

  CacheEntry* fresh = store.Add(composed(request, 16), true, true);
  EXPECT_EQ(store.Find(CacheKey(request), true), fresh);
  store.Release(held);
  EXPECT_EQ(store.use_count(held), -1) << "released, the forgotten frame goes although within budget";
  EXPECT_EQ(store.use_count(fresh), 2);
}

}  // namespace
