#pragma once
// An image view over a document of the model's fakes, a registry of its own and a cache whose
// loader makes each frame from its name and holds the loads a test wants to hold.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

#include "app/profile.h"
#include "app/view/tw_view.h"
#include "compositor/image_cache.h"
#include "tests/app/registry_folder.h"
#include "tests/core/scripted_boxes.h"
#include "tests/model/document_fixture.h"

namespace view_testing {

// The colour every pixel of a named frame gets.
inline img::bgra frame_colour(const std::string& path) {
  const auto h = std::hash<std::string>{}(path);
  return {static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h >> 16), 255};
}

// Loads frames held until released; a path containing "missing" fails.
class gated_loader {
 public:
  void hold(const std::string& path) {
    std::lock_guard guard(lock_);
    held_.insert(path);
  }
  void release(const std::string& path) {
    {
      std::lock_guard guard(lock_);
      held_.erase(path);
    }
    changed_.notify_all();
  }
  // Waits until a held load of the path has begun.
  void wait_started(const std::string& path) {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [&] { return waiting_.count(path) > 0; });
  }
  // The file is gone: its loads fail from now on.
  void lose(const std::string& path) {
    std::lock_guard guard(lock_);
    lost_.insert(path);
  }
  int loads(const std::string& path) {
    std::lock_guard guard(lock_);
    return static_cast<int>(loaded_.count(path));
  }

  void load(const std::string& path, img::image<img::bgra>& image, int width, int height) {
    {
      std::unique_lock guard(lock_);
      loaded_.insert(path);
      waiting_.insert(path);
      changed_.notify_all();
      changed_.wait(guard, [&] { return held_.count(path) == 0; });
      waiting_.erase(path);
      if (lost_.count(path) > 0) throw std::runtime_error("cannot open " + path);
    }
    if (path.find("missing") != std::string::npos) throw std::runtime_error("cannot open " + path);
    image.resize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 4);
    const img::bgra c = frame_colour(path);
    for (std::uint32_t y = 0; y < image.height; ++y) {
      for (std::uint32_t x = 0; x < image.width; ++x) image.rows[y][x] = patterned ? pattern(x, y) : c;
    }
  }

  // Frames that differ from pixel to pixel, so that a scaled draw shows how it was scaled.
  std::atomic<bool> patterned = false;
  static img::bgra pattern(std::uint32_t x, std::uint32_t y) {
    return {static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>((x ^ y) * 23),
            static_cast<std::uint8_t>(x * y + 5 * y), 255};
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::set<std::string> held_;
  std::set<std::string> waiting_;
  std::set<std::string> lost_;
  std::multiset<std::string> loaded_;
};

struct view_fixture {
  explicit view_fixture(int frames = 20, int width = 8, int height = 6) : width_(width), height_(height) {
    doc.set_frames(frames, width, height);
    doc.shell.on_forget_mask = [this](const img::bitmask& mask) { view.ForgetMask(&mask); };
    doc.shell.on_stop_composing = [this] { view.StopComposing(); };
  }
  ~view_fixture() {
    doc.shell.on_forget_mask = {};
    doc.shell.on_stop_composing = {};
  }

  // Creates the view's window at that client size; the shown frame is composed then.
  void create(int cx = 400, int cy = 300) {
    ASSERT_TRUE(view.Create(nullptr, {0, 0, cx, cy}));
    view.merger().WaitIdle();
  }

  app_testing::registry_folder registry;
  test::scripted_boxes boxes;
  test::document_fixture doc;
  int width_, height_;
  gated_loader loader;
  ImageCache cache{[this](const std::string& path, img::image<img::bgra>& image) {
                     loader.load(path, image, width_, height_);
                   },
                   [] { return std::uint64_t{1} << 32; }};
  Profile profile{"Ombrecht", "Tarnwick"};
  TWView view{doc.document, profile, cache};
};

}  // namespace view_testing
