// A lookup of a composed frame in the image cache at growing entry counts, beside the plain
// walk of the same keys that compares the request with every entry in turn.
#include <benchmark/benchmark.h>

#include <atomic>
#include <list>
#include <string>
#include <vector>

#include "compositor/image_cache.h"

namespace {

const std::string kUnderlay = "u";
const img::bitmask kMask(1, 1);

std::vector<MergeDetails> distinct_requests(int count) {
  std::vector<MergeDetails> requests(count);
  for (int i = 0; i < count; ++i) {
    MergeDetails& r = requests[i];
    r.Underlay = r.Mask = true;
    r.UnderlayFile = &kUnderlay;
    r.MaskImage = &kMask;
    r.MaskTransform.x = i;  // as frames of one sequence differ in their motion
    r.Width = r.Height = 1;
  }
  return requests;
}

void BM_CacheLookup(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ImageCache cache([](const std::string&, img::image<img::bgra>& image) { image.resize(1, 1, 4); },
                   [] { return std::uint64_t{1} << 40; });
  cache.SetQuota(1.0f);
  const std::atomic<bool> go_on{false};
  const auto requests = distinct_requests(count);
  for (const auto& r : requests) cache.Release(cache.GetComposed(r, true, go_on));
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.IsComposed(requests[next]));
    next = (next + 1) % count;
  }
}
BENCHMARK(BM_CacheLookup)->Arg(100)->Arg(1000)->Arg(10000);

void BM_PlainWalk(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto requests = distinct_requests(count);
  std::list<CacheKey> keys;
  for (const auto& r : requests) keys.emplace_back(r);
  int next = 0;
  for (auto _ : state) {
    const CacheKey wanted(requests[next]);
    const CacheKey* found = nullptr;
    for (const CacheKey& key : keys) {
      if (key.Equals(wanted)) {
        found = &key;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
    next = (next + 1) % count;
  }
}
BENCHMARK(BM_PlainWalk)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
