#include "tests/tracking/processing_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "image/bmp_codec.h"

namespace test {

namespace {

std::vector<std::string> write_frames(const std::filesystem::path& dir, int frames) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::map<int, synthetic::Affine> truth;
  for (int f = 0; f < frames; ++f) truth[f] = processing_fixture::truth(f, 0);
  synthetic::Sequence sequence(processing_fixture::width, processing_fixture::height, truth);
  std::vector<std::string> files;
  for (int f = 0; f < frames; ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "shift%04d.bmp", f);
    files.push_back((dir / name).string());
    write_bmp(files.back(), *sequence.Load(f), write_bmp24);
  }
  return files;
}

}  // namespace

processing_fixture::processing_fixture(int frames, const std::string& name)
    // The process id keeps runs of the suite side by side (other worktrees, ctest -j) apart.
    : dir(std::filesystem::path(testing::TempDir()) / (name + "_" + std::to_string(getpid()))),
      cache(
          [this](const std::string& path, img::image<img::bgra>& image) {
            if (before_load) before_load(path);
            read_bmp_file(path, image);
          },
          [] { return std::uint64_t{1} << 30; }) {
  document.LoadSequence(write_frames(dir, frames), 25, {1, 1}, 0);
  shell.forget_calls();
}

scratch_dir::~scratch_dir() {
  std::error_code ignored;
  std::filesystem::remove_all(*this, ignored);
}

// Constant translation: frame f is moved by (f - key) · (0.7, -0.4) from the key frame.
synthetic::Affine processing_fixture::truth(int f, int key) {
  return {0.7 * (f - key), -0.4 * (f - key), 1, 0, 0, 1};
}

TWSegment& processing_fixture::add_segment(int key, int first, int last) {
  const int at = document.SegmentCount();
  document.InsertSegment(at, std::make_unique<TWSegment>(&document, key));
  TWSegment& segment = document.SegmentAt(at);
  segment.SetTimeSpan(first, last);
  segment.SetMask(synthetic::rectangle_mask(width, height, 24, 20, 72, 60));
  SegmentParams params = segment.Parameters();
  params.MotionModel = TransformClass::Translation;
  segment.SetParameters(params);
  document.UpdateSegmentMap();
  return segment;
}

void processing_fixture::wait_for_posts(std::uint64_t count) {
  while (window.posts() < count) (void)window.post_signal().wait(win32::infinite);
}

void processing_fixture::finish() {
  processor.WaitIdle();
  window.drain();
}

}  // namespace test
