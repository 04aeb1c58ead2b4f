#pragma once
// The entries of the image cache in least-recently-used order, with their use counts, held to a
// byte budget. Indexed by key, so that a lookup costs the same with ten entries or ten thousand.
// Not locked: ImageCache holds its lock around every call.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "compositor/cache_key.h"
#include "image/bitmask.h"
#include "image/image.h"

// A source image (keyed by its path) or a composed frame (keyed by its request).
struct CacheEntry {
  explicit CacheEntry(CacheKey entry_key) : key(std::move(entry_key)) {}

  CacheKey key;
  img::image<img::bgra> image;

  // What the entry counts against the budget: the image's rows, padding included.
  std::int64_t size() const { return std::int64_t{image.stride} * image.height; }
};

class CacheStore {
 public:
  CacheStore() = default;
  CacheStore(const CacheStore&) = delete;
  CacheStore& operator=(const CacheStore&) = delete;

  // The entry whose key equals `key`, its use count raised by one and, with `touch`, moved to
  // the front (the most recently used end); null when there is none.
  CacheEntry* Find(const CacheKey& key, bool touch);
  // Stores the entry at the front or at the least-recently-used end, with use count 1 or 0,
  // then trims. The store must hold no entry of an equal key.
  CacheEntry* Add(std::unique_ptr<CacheEntry> entry, bool in_use, bool front);
  // Gives back one use of that very entry; an entry that is not in the store raises
  // std::runtime_error "bad release". An unused entry goes at once when the store is over
  // budget or the entry was forgotten.
  void Release(const CacheEntry* entry);
  // Deletes the unused entries from the least recently used on, while over budget.
  void Trim();
  // Deletes every entry not in use.
  void Purge();
  // Composed frames of that mask go: unused ones now, used ones once released. None of them is
  // found again, so an equal request composes the frame anew from the mask as it is now.
  void ForgetMask(const img::bitmask* mask);
  void SetBudget(std::int64_t budget);

  std::int64_t budget() const { return budget_; }
  // The budget minus the bytes of every entry; negative while over budget.
  std::int64_t free() const { return free_; }
  std::size_t entry_count() const { return slots_.size(); }
  // -1 for an entry that is not in the store.
  int use_count(const CacheEntry* entry) const;
  // The entries from the most recently used on.
  std::list<const CacheEntry*> entries_by_use() const;

 private:
  struct Slot {
    std::unique_ptr<CacheEntry> entry;
    std::int32_t use_count = 0;
    bool findable = true;
  };
  using SlotIt = std::list<Slot>::iterator;

  SlotIt* find_slot(const CacheKey& key);
  void index(SlotIt slot);
  void unindex(SlotIt slot);
  void erase(SlotIt slot);

  std::list<Slot> slots_;  // most recently used first
  std::unordered_map<const CacheEntry*, SlotIt> by_entry_;
  std::unordered_map<std::string, SlotIt> by_path_;
  std::unordered_multimap<std::size_t, SlotIt> by_request_;
  std::int64_t budget_ = 0;
  std::int64_t free_ = 0;
};
