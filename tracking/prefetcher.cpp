#include "tracking/prefetcher.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "platform/win32/thread.h"

CPrefetcher::CPrefetcher(ImageCache& cache) : cache_(cache) { resume(); }

CPrefetcher::~CPrefetcher() { Shutdown(); }

void CPrefetcher::Request(const std::string& path) {
  Feed([&](CPrefetchQueue& q) {
    std::deque<std::string>& pending = q.items();
    if (!path.empty() && std::find(pending.begin(), pending.end(), path) == pending.end()) {
      if (pending.size() >= max_pending) pending.pop_front();
      pending.push_back(path);
    }
    return true;
  });
}

std::vector<std::string> CPrefetcher::Pending() {
  std::lock_guard guard(lock());
  return {queue.items().begin(), queue.items().end()};
}

void CPrefetcher::Run() {
  win32::set_current_thread_priority(win32::thread_priority::below_normal);
  RunQueue();
}

// A frame that fails to load here is left to the tracker, which reads it again when it needs it
// and tells the user: one failure, one box.
void CPrefetcher::Process(std::string& path) {
  if (cache_.IsLoading(path)) return;
  CacheRef image;
  try {
    cache_.GetSourceRef(image, path, true);
  } catch (const std::exception&) {  // reported by the frame's own reader
  }
}
