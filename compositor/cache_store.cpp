#include "compositor/cache_store.h"

#include <stdexcept>

// Composed frames are stored only for requests that are not plain underlays (those are served
// by the source entry of their path), so a key is found either by path or by request hash.
CacheStore::SlotIt* CacheStore::find_slot(const CacheKey& key) {
  if (const std::string* path = key.lookup_path()) {
    const auto found = by_path_.find(*path);
    return found == by_path_.end() ? nullptr : &found->second;
  }
  if (!key.is_request()) return nullptr;
  auto [first, last] = by_request_.equal_range(request_hash(key.request()));
  for (auto it = first; it != last; ++it) {
    if (it->second->entry->key.Equals(key)) return &it->second;
  }
  return nullptr;
}

void CacheStore::index(SlotIt slot) {
  const CacheKey& key = slot->entry->key;
  by_entry_.emplace(slot->entry.get(), slot);
  if (key.is_path()) {
    by_path_.emplace(key.path(), slot);
  } else if (key.is_request()) {
    by_request_.emplace(request_hash(key.request()), slot);
  }
}

void CacheStore::unindex(SlotIt slot) {
  const CacheKey& key = slot->entry->key;
  if (key.is_path()) {
    by_path_.erase(key.path());
  } else if (key.is_request()) {
    auto [first, last] = by_request_.equal_range(request_hash(key.request()));
    for (auto it = first; it != last; ++it) {
      if (it->second == slot) {
        by_request_.erase(it);
        break;
      }
    }
  }
  slot->findable = false;
}

void CacheStore::erase(SlotIt slot) {
  if (slot->findable) unindex(slot);
  by_entry_.erase(slot->entry.get());
  free_ += slot->entry->size();
  slots_.erase(slot);
}

CacheEntry* CacheStore::Find(const CacheKey& key, bool touch) {
  SlotIt* found = find_slot(key);
  if (found == nullptr) return nullptr;
  SlotIt slot = *found;
  ++slot->use_count;
  if (touch) slots_.splice(slots_.begin(), slots_, slot);
  return slot->entry.get();
}

CacheEntry* CacheStore::Add(std::unique_ptr<CacheEntry> entry, bool in_use, bool front) {
  free_ -= entry->size();
  const SlotIt slot = slots_.insert(front ? slots_.begin() : slots_.end(), Slot{std::move(entry), in_use ? 1 : 0});
  index(slot);
  CacheEntry* added = slot->entry.get();
  Trim();
  return added;
}

void CacheStore::Release(const CacheEntry* entry) {
  const auto found = by_entry_.find(entry);
  if (found == by_entry_.end()) throw std::runtime_error("bad release");
  const SlotIt slot = found->second;
  if (--slot->use_count == 0 && (free_ < 0 || !slot->findable)) erase(slot);
}

void CacheStore::Trim() {
  auto newer = slots_.end();  // the entry after the one considered
  while (free_ < 0 && newer != slots_.begin()) {
    const auto slot = std::prev(newer);
    if (slot->use_count == 0) {
      erase(slot);
    } else {
      newer = slot;
    }
  }
}

void CacheStore::Purge() {
  for (auto slot = slots_.begin(); slot != slots_.end();) {
    const auto next = std::next(slot);
    if (slot->use_count == 0) erase(slot);
    slot = next;
  }
}

void CacheStore::ForgetMask(const img::bitmask* mask) {
  for (auto slot = slots_.begin(); slot != slots_.end();) {
    const auto next = std::next(slot);
    const CacheKey& key = slot->entry->key;
    if (key.is_request() && key.request().Mask && key.request().MaskImage == mask) {
      if (slot->use_count == 0) {
        erase(slot);
      } else if (slot->findable) {
        unindex(slot);
      }
    }
    slot = next;
  }
}

void CacheStore::SetBudget(std::int64_t budget) {
  free_ += budget - budget_;
  budget_ = budget;
  Trim();
}

int CacheStore::use_count(const CacheEntry* entry) const {
  const auto found = by_entry_.find(entry);
  return found == by_entry_.end() ? -1 : found->second->use_count;
}

std::list<const CacheEntry*> CacheStore::entries_by_use() const {
  std::list<const CacheEntry*> entries;
  for (const Slot& slot : slots_) entries.push_back(slot.entry.get());
  return entries;
}
