#pragma once
// The worker that loads the frames the tracker will read next into the image cache, so that the
// tracker finds them there.
#include <string>
#include <vector>

#include "compositor/image_cache.h"
#include "core/work_thread.h"

using CPrefetchQueue = WorkQueue<std::string>;

class CPrefetcher final : public CWorkThread<std::string, CPrefetchQueue> {
 public:
  // At most this many paths wait; a new one beyond them drops the oldest.
  static constexpr std::size_t max_pending = 8;

  explicit CPrefetcher(ImageCache& cache);
  ~CPrefetcher();

  // Queues the path unless it is empty or already pending, and wakes the worker in any case.
  void Request(const std::string& path);
  // The paths waiting now, oldest first.
  std::vector<std::string> Pending();

 protected:
  void Run() override;
  void Process(std::string& path) override;

 private:
  ImageCache& cache_;
};
