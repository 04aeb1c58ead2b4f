#pragma once
// The image view's composing thread: one pending request, the newest winning, and the request
// being composed (or composed last). It gets each frame from the image cache, composing it on a
// miss, and hands it to the view's DisplayedFrame unless a newer request came meanwhile. The
// base's `stop` is the newer-request flag that the cache polls between source loads.
#include <mutex>
#include <string>

#include "app/view/displayed_frame.h"
#include "compositor/image_cache.h"
#include "core/work_thread.h"

struct MergeQueue {
  bool pendingEmpty = true;
  MergeDetails pending;

  bool empty() const { return pendingEmpty; }
  void take(MergeDetails& current) {
    current = pending;
    pendingEmpty = true;
  }
};

// Every field equal: the same request, not only one composing to the same frame.
bool same_request(const MergeDetails& a, const MergeDetails& b);

class Merger final : public CWorkThread<MergeDetails, MergeQueue> {
 public:
  Merger(DisplayedFrame& displayed, ImageCache& cache);
  ~Merger();

  // What handing a request over found (each step under the queue lock).
  enum class Handover { queued, current };
  // Queues the request unless it is the current one with nothing pending.
  Handover QueueIfNew(const MergeDetails& request);
  // Queues the current request again without superseding anything.
  void Requeue(const MergeDetails& request);
  // Drops the pending request and supersedes the one being composed.
  void DropPending();
  [[nodiscard]] bool IsBusy() { return !IsIdle(); }
  [[nodiscard]] ImageCache& cache() { return cache_; }
  [[nodiscard]] win32::event& idle_event() { return idle; }
  // The text of the last failed composition, empty once one succeeded since.
  [[nodiscard]] std::string LastFailure();

 protected:
  void Run() override;
  void Process(MergeDetails& request) override;
  void OnError(const char* text) override;

 private:
  void Enqueue(const MergeDetails& request);
  DisplayedFrame& displayed_;
  ImageCache& cache_;
  std::mutex failure_lock_;
  std::string failure_;
};
