#pragma once
// The program's own processing threads over a cache of their own whose reads of one frame file
// the test holds: a segment being tracked stays in its run, at a frame the test chose, for as
// long as the test needs, without any timing.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include "compositor/image_cache.h"
#include "image/bmp_codec.h"
#include "image/image_chains.h"
#include "model/tw_segment.h"
#include "platform/ui/prompter.h"
#include "tests/app/app_runner.h"
#include "tests/tracking/log_capture.h"
#include "tests/tracking/synthetic_sequence.h"
#include "tracking/processing_threads.h"

namespace app_testing {

// Reads source images as the program does, except that the first read of the held file waits
// until the test releases it, or fails it: then that read and every later one of the file
// raise. The wait is bounded, so that a test whose code under test waits for the held thread
// fails rather than hangs; `timed_out` tells it happened.
class held_reads {
 public:
  // Holds the first read of `path` from now on, until Release or Fail.
  void Hold(std::string path) {
    std::lock_guard guard(lock_);
    held_ = std::move(path);
    released_ = false;
    failing_ = false;
  }
  void Release() { Let(false); }
  void Fail() { Let(true); }
  // A thread is inside the held read now.
  bool holding() const {
    std::lock_guard guard(lock_);
    return holding_;
  }
  bool timed_out() const {
    std::lock_guard guard(lock_);
    return timed_out_;
  }
  void Read(const std::string& path, img::image<img::bgra>& image) {
    {
      std::unique_lock lock(lock_);
      if (path == held_) {
        if (!released_) {
          holding_ = true;
          timed_out_ = !changed_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
          holding_ = false;
        }
        if (failing_) throw std::runtime_error("the test refused to read " + path);
        held_.clear();
      }
    }
    ImageReaderChain().Read(path, image);
  }

 private:
  void Let(bool fail) {
    {
      std::lock_guard guard(lock_);
      released_ = true;
      failing_ = fail;
    }
    changed_.notify_all();
  }

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::string held_;
  bool released_ = false;
  bool holding_ = false;
  bool failing_ = false;
  bool timed_out_ = false;
};

struct held_tracking_fixture : footage_fixture {
  static constexpr unsigned width = 96, height = 80;
  static constexpr int frames = 12;

  // Frames named from 1 that move a texture by (0.7, -0.4) a frame; the first one's path.
  [[nodiscard]] std::string write_sequence() const {
    std::map<int, synthetic::Affine> truth;
    for (int f = 0; f < frames; ++f) truth[f] = {0.7 * f, -0.4 * f, 1, 0, 0, 1};
    synthetic::Sequence sequence(width, height, truth);
    for (int f = 0; f < frames; ++f) {
      char name[32];
      std::snprintf(name, sizeof name, "held%04d.bmp", f + 1);
      write_bmp(file(name), *sequence.Load(f), write_bmp24);
    }
    return file("held0001.bmp");
  }
  static img::bitmask centre_mask() { return synthetic::rectangle_mask(width, height, 24, 20, 72, 60); }

  // Waits, dispatching messages, until the segment's tracker is inside the held read: either
  // it reads the frame itself, or it waits for the prefetcher that does (the prefetcher is idle
  // again only after it skipped a frame the tracker was reading already).
  bool WaitUntilTrackerHeld(const TWSegment& segment, int held_frame) {
    return ui::test::WaitFor([&] {
      return reads.holding() && segment.DataSpan().last == held_frame &&
             (tracking_cache.waiting_threads() > 0 || workers.prefetcher().IsIdle());
    });
  }

  const CaptureLog engine_lines;  // the tracker's progress, kept out of the test's output
  held_reads reads;
  ImageCache tracking_cache{[this](const std::string& path, img::image<img::bgra>& image) { reads.Read(path, image); },
                            [] { return memory; }};
  ProcessingThreads workers{tracking_cache};
  // Let go before the workers are shut down, whatever the test did.
  struct releaser {
    held_reads& reads;
    ~releaser() { reads.Release(); }
  } const release_at_end{reads};
};

}  // namespace app_testing
