#pragma once
// The real processing threads over a document of the fake shell: a synthetic sequence moving by
// a constant shift, written as BMP files and read back through an image cache of the test's own,
// whose loader can hold one file until the test lets it go. The main window's queue is drained
// by hand.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compositor/image_cache.h"
#include "model/composition_document.h"
#include "platform/win32/event.h"
#include "tests/core/scripted_boxes.h"
#include "tests/model/fake_main_window.h"
#include "tests/model/fake_shell.h"
#include "tests/tracking/synthetic_sequence.h"
#include "tracking/processing_threads.h"

namespace test {

// A folder of the test's own, removed with everything in it when it goes; made the first member,
// it goes last, after the workers that write into it have ended.
struct scratch_dir : std::filesystem::path {
  explicit scratch_dir(std::filesystem::path p) : path(std::move(p)) {}
  ~scratch_dir();
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
};

struct processing_fixture {
  static constexpr unsigned width = 96, height = 80;

  explicit processing_fixture(int frames, const std::string& name);

  // The true motion of frame f for a segment keyed at `key`.
  static synthetic::Affine truth(int f, int key);
  // A segment keyed at `key` over [first, last), at the end of the list, tracking translation.
  TWSegment& add_segment(int key, int first, int last);
  // Blocks until `count` messages were posted since the fixture was made.
  void wait_for_posts(std::uint64_t count);
  // Runs what is posted until the processor is idle and nothing is left.
  void finish();

  scratch_dir dir;
  scripted_boxes boxes;
  fake_main_window window;
  fake_shell_installer installer{&window};
  CompositionDocument document;
  fake_shell& shell = *installer.made;
  // Called with each path the cache loads, on the loading thread, before the file is read.
  std::function<void(const std::string&)> before_load;
  ImageCache cache;
  ProcessingThreads threads{cache};
  Processor& processor = threads.processor();
};

}  // namespace test
