#pragma once
// The one process-wide store of 32-bit images: source frames read from files, keyed by path, and
// composed frames, keyed by their request. It holds what fits a byte budget, a fraction of the
// machine's memory, evicts the least recently used images nobody holds, and counts the holders
// of each. When several threads want the same file or frame at once, one loads or composes it
// and the others wait; the lock is never held while a file is read or a frame is composed.
//
//   CacheRef frame;
//   global_image_cache().GetComposedRef(frame, merger.stop, request, true);
//   if (frame) show(frame->image);

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <utility>

#include "compositor/cache_store.h"
#include "compositor/merge_details.h"

// A source image whose size is not the one the request expects.
class BadImageDim : public std::exception {
 public:
  explicit BadImageDim(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class ImageCache;

// Holds one use of an entry and gives it back when reset or destroyed.
class CacheRef {
 public:
  CacheRef() = default;
  CacheRef(const CacheRef&) = delete;
  CacheRef& operator=(const CacheRef&) = delete;
  ~CacheRef() { reset(); }

  void reset();
  void hold(ImageCache& cache, CacheEntry* entry);
  // Exchanges the entries two handles hold, each use staying counted.
  void swap(CacheRef& other) noexcept {
    std::swap(cache_, other.cache_);
    std::swap(entry_, other.entry_);
  }
  CacheEntry* get() const { return entry_; }
  CacheEntry* operator->() const { return entry_; }
  explicit operator bool() const { return entry_ != nullptr; }

 private:
  ImageCache* cache_ = nullptr;
  CacheEntry* entry_ = nullptr;
};

class ImageCache {
 public:
  // Reads a source image from its file; raises what the reader raises.
  using SourceLoader = std::function<void(const std::string& path, img::image<img::bgra>& image)>;
  using PhysicalMemory = std::function<std::uint64_t()>;

  // By default images come through the image reader chain and the memory size from the system.
  explicit ImageCache(SourceLoader load = {}, PhysicalMemory physical_memory = {});
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;
  // Waits a bounded time for loads and compositions under way (their threads are to be stopped
  // and joined before the cache goes), then deletes every entry.
  ~ImageCache();

  // The source image of a file, its use count raised by one; `touch` counts it as just used.
  CacheEntry* GetSource(const std::string& path, bool touch);
  // The composed frame of a request, its use count raised by one; null when the composition
  // was abandoned because `stop` (the asking worker's) was set after a source load.
  CacheEntry* GetComposed(const MergeDetails& request, bool touch, const std::atomic<bool>& stop);
  void GetSourceRef(CacheRef& handle, const std::string& path, bool touch);
  void GetComposedRef(CacheRef& handle, const std::atomic<bool>& stop, const MergeDetails& request, bool touch);

  // Whether the request's frame is stored now; a hit counts as a use, the use count stays.
  bool IsComposed(const MergeDetails& request);
  bool IsLoading(const std::string& path);
  void Release(const CacheEntry* entry);

  // The budget becomes that fraction of the physical memory.
  void SetQuota(float fraction);
  void Purge();
  void ForgetMask(const img::bitmask* mask);

  // What tests and the memory display look at.
  std::int64_t budget();
  std::int64_t free_bytes();
  int use_count(const CacheEntry* entry);
  std::size_t entry_count();
  // Threads waiting for another thread's load or composition now.
  int waiting_threads();

 private:
  CacheEntry* EndLoad(const std::string& path, std::unique_ptr<CacheEntry> entry, bool touch);
  CacheEntry* EndCompose(const MergeDetails& request, std::unique_ptr<CacheEntry> entry, bool touch);
  std::unique_ptr<CacheEntry> ComposeEntry(const MergeDetails& request, const std::atomic<bool>& stop);
  bool is_composing(const MergeDetails& request) const;
  // Releases the lock until the next load or composition ends (`ended` changes).
  void wait_for_next(std::unique_lock<std::mutex>& lock, const std::uint64_t& ended);

  SourceLoader load_;
  PhysicalMemory physical_memory_;

  std::mutex lock_;
  std::condition_variable work_ended_;
  CacheStore store_;
  std::list<std::string> loading_;
  std::list<MergeDetails> composing_;
  std::uint64_t loads_ended_ = 0;
  std::uint64_t compositions_ended_ = 0;
  int waiting_ = 0;
};

// The instance the program shares, made on first use.
ImageCache& global_image_cache();
