#pragma once
// A recording stand-in for the application that the pipe server and the After Effects commands
// serve. The four tests are atomic: the server thread asks them while the test thread sets them.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "interchange/application_services.h"
#include "interchange/message.h"

namespace test {

class fake_application final : public ApplicationServices {
 public:
  bool CanLoadUnderlay() const override {
    if (throw_from_tests) throw std::runtime_error("state unavailable");
    return can_load_underlay;
  }
  bool CanLoadOverlay() const override { return can_load_overlay; }
  bool IsOverlayEmpty() const override { return overlay_empty; }
  bool IsCompositionEmpty() const override { return composition_empty; }

  void NewProjectFromReceipt(const std::vector<std::string>& files, std::uint32_t frame_rate,
                             PixelAspectRatio pixel_aspect, std::int32_t start_frame) override {
    std::lock_guard guard(lock);
    loaded.push_back({"underlay", files, frame_rate, pixel_aspect, start_frame});
  }
  void ImportOverlayFiles(const std::vector<std::string>& files) override {
    std::lock_guard guard(lock);
    loaded.push_back({"overlay", files, 0, {}, 0});
  }
  void BuildTransformationsMessage(Message& message) override {
    ++built;
    message.Create(MessageType::Transformations);
  }
  void BuildProjectMessage(Message& message) override {
    ++built;
    message.Create(MessageType::Project);
  }

  void PushOperation(const std::string& name) override { operations.push_back(name); }
  void PopOperation() override { operations.pop_back(); }

  bool HasTopLevelWindow(const std::string& title) const override {
    return after_effects_window && title == "Adobe After Effects";
  }
  bool BringToFront(const std::string& title) override {
    raised.push_back(title);
    return true;
  }

  struct load {
    std::string kind;
    std::vector<std::string> files;
    std::uint32_t frame_rate;
    PixelAspectRatio pixel_aspect;
    std::int32_t start_frame;
  };

  std::atomic<bool> can_load_underlay{true};
  std::atomic<bool> can_load_overlay{true};
  std::atomic<bool> overlay_empty{false};
  std::atomic<bool> composition_empty{false};
  std::atomic<bool> throw_from_tests{false};
  bool after_effects_window = false;

  std::mutex lock;
  std::vector<load> loaded;
  int built = 0;
  std::vector<std::string> operations;
  std::vector<std::string> raised;
};

}  // namespace test
