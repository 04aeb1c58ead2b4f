#include "compositor/image_cache.h"

#include <algorithm>
#include <chrono>

#include "compositor/compose_frame.h"
#include "image/image_chains.h"
#include "platform/win32/memory_status.h"

namespace {

// How long the cache's end waits for loads and compositions that are still under way.
constexpr std::chrono::seconds kShutdownWait{10};

void read_through_chain(const std::string& path, img::image<img::bgra>& image) {
  ImageReaderChain().Read(path, image);
}

std::string bad_size_text(const std::string& path, const img::image<img::bgra>& image,
                          const MergeDetails& request) {
  return "Bad size of image " + path + " - " + std::to_string(image.width) + "x" + std::to_string(image.height) +
         ", expected - " + std::to_string(request.Width) + "x" + std::to_string(request.Height);
}

}  // namespace

void CacheRef::reset() {
  if (entry_ != nullptr) cache_->Release(entry_);
  entry_ = nullptr;
  cache_ = nullptr;
}

void CacheRef::hold(ImageCache& cache, CacheEntry* entry) {
  reset();
  cache_ = &cache;
  entry_ = entry;
}

ImageCache::ImageCache(SourceLoader load, PhysicalMemory physical_memory)
    : load_(load ? std::move(load) : read_through_chain),
      physical_memory_(physical_memory ? std::move(physical_memory) : win32::total_physical_memory) {}

ImageCache::~ImageCache() {
  std::unique_lock lock(lock_);
  work_ended_.wait_for(lock, kShutdownWait, [this] { return loading_.empty() && composing_.empty(); });
}

void ImageCache::wait_for_next(std::unique_lock<std::mutex>& lock, const std::uint64_t& ended) {
  const std::uint64_t seen = ended;
  ++waiting_;
  work_ended_.wait(lock, [&] { return ended != seen; });
  --waiting_;
}

CacheEntry* ImageCache::GetSource(const std::string& path, bool touch) {
  const CacheKey key(path);
  {
    std::unique_lock lock(lock_);
    for (;;) {
      if (CacheEntry* found = store_.Find(key, touch)) return found;
      if (std::find(loading_.begin(), loading_.end(), path) == loading_.end()) break;
      wait_for_next(lock, loads_ended_);
    }
    loading_.push_back(path);
  }
  auto entry = std::make_unique<CacheEntry>(key);
  try {
    load_(path, entry->image);
  } catch (...) {
    EndLoad(path, nullptr, touch);
    throw;
  }
  return EndLoad(path, std::move(entry), touch);
}

CacheEntry* ImageCache::EndLoad(const std::string& path, std::unique_ptr<CacheEntry> entry, bool touch) {
  std::lock_guard lock(lock_);
  loading_.erase(std::find(loading_.begin(), loading_.end(), path));
  CacheEntry* stored = entry ? store_.Add(std::move(entry), true, touch) : nullptr;
  ++loads_ended_;
  work_ended_.notify_all();
  return stored;
}

bool ImageCache::is_composing(const MergeDetails& request) const {
  return std::any_of(composing_.begin(), composing_.end(),
                     [&](const MergeDetails& other) { return same_merge_details(other, request); });
}

CacheEntry* ImageCache::GetComposed(const MergeDetails& request, bool touch, const std::atomic<bool>& stop) {
  if (is_plain_underlay(request)) return GetSource(*request.UnderlayFile, touch);
  const CacheKey key(request);
  {
    std::unique_lock lock(lock_);
    for (;;) {
      if (CacheEntry* found = store_.Find(key, touch)) return found;
      if (!is_composing(request)) break;
      wait_for_next(lock, compositions_ended_);
    }
    composing_.push_back(request);
  }
  std::unique_ptr<CacheEntry> entry;
  try {
    entry = ComposeEntry(request, stop);
  } catch (...) {
    EndCompose(request, nullptr, touch);
    throw;
  }
  return EndCompose(request, std::move(entry), touch);
}

CacheEntry* ImageCache::EndCompose(const MergeDetails& request, std::unique_ptr<CacheEntry> entry, bool touch) {
  std::lock_guard lock(lock_);
  composing_.erase(std::find_if(composing_.begin(), composing_.end(),
                                [&](const MergeDetails& other) { return same_merge_details(other, request); }));
  CacheEntry* stored = entry ? store_.Add(std::move(entry), true, touch) : nullptr;
  ++compositions_ended_;
  work_ended_.notify_all();
  return stored;
}

// The stop flag is read after each source load: a composition once started is finished.
std::unique_ptr<CacheEntry> ImageCache::ComposeEntry(const MergeDetails& request, const std::atomic<bool>& stop) {
  CompositeSources sources;
  CacheRef underlay;
  CacheRef overlay;
  if (request.Underlay) {
    GetSourceRef(underlay, *request.UnderlayFile, false);
    if (stop) return nullptr;
    const auto& image = underlay->image;
    if (image.width != request.Width || image.height != request.Height) {
      throw BadImageDim(bad_size_text(*request.UnderlayFile, image, request));
    }
    sources.underlay = &image;
    sources.underlay_transform = request.UnderlayTransform;
  }
  if (request.Overlay) {
    GetSourceRef(overlay, request.OverlayFile, false);
    if (stop) return nullptr;
    sources.overlay = &overlay->image;
    sources.overlay_transform = request.OverlayTransform;
    sources.alpha = request.AlphaInterpretation;
  }
  if (request.Mask) {
    sources.mask = request.MaskImage;
    sources.mask_transform = request.MaskTransform;
  }
  auto entry = std::make_unique<CacheEntry>(CacheKey(request));
  entry->image.resize(request.Width, request.Height, 4);
  sources.target = &entry->image;
  compose_frame(sources, request);
  return entry;
}

void ImageCache::GetSourceRef(CacheRef& handle, const std::string& path, bool touch) {
  handle.reset();
  handle.hold(*this, GetSource(path, touch));
}

void ImageCache::GetComposedRef(CacheRef& handle, const std::atomic<bool>& stop, const MergeDetails& request,
                                bool touch) {
  handle.reset();
  handle.hold(*this, GetComposed(request, touch, stop));
}

bool ImageCache::IsComposed(const MergeDetails& request) {
  std::lock_guard lock(lock_);
  CacheEntry* found = store_.Find(CacheKey(request), true);
  if (found != nullptr) store_.Release(found);
  return found != nullptr;
}

bool ImageCache::IsLoading(const std::string& path) {
  std::lock_guard lock(lock_);
  return std::find(loading_.begin(), loading_.end(), path) != loading_.end();
}

void ImageCache::Release(const CacheEntry* entry) {
  std::lock_guard lock(lock_);
  store_.Release(entry);
}

void ImageCache::SetQuota(float fraction) {
  const std::uint64_t total = physical_memory_();
  std::lock_guard lock(lock_);
  store_.SetBudget(static_cast<std::int64_t>(static_cast<double>(total) * fraction));
}

void ImageCache::Purge() {
  std::lock_guard lock(lock_);
  store_.Purge();
}

void ImageCache::ForgetMask(const img::bitmask* mask) {
  std::lock_guard lock(lock_);
  store_.ForgetMask(mask);
}

std::int64_t ImageCache::budget() {
  std::lock_guard lock(lock_);
  return store_.budget();
}

std::int64_t ImageCache::free_bytes() {
  std::lock_guard lock(lock_);
  return store_.free();
}

int ImageCache::use_count(const CacheEntry* entry) {
  std::lock_guard lock(lock_);
  return store_.use_count(entry);
}

std::size_t ImageCache::entry_count() {
  std::lock_guard lock(lock_);
  return store_.entry_count();
}

int ImageCache::waiting_threads() {
  std::lock_guard lock(lock_);
  return waiting_;
}

ImageCache& global_image_cache() {
  static ImageCache cache;
  return cache;
}
