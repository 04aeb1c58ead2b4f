// The library side of the boundary test, built as the trackline library is: its own copy of
// the framework, nothing of it exported.
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/gdi/device_context.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/timer.h"
#include "tests/widgets/boundary/probe.h"
#include "widgets/container.h"
#include "widgets/native_window.h"
#include "widgets/resources.h"

// The library's own slider, of the same name as the application's and laid out otherwise: it
// keeps its value itself.
class SmallSlider : public MyFC::Widget {
 public:
  void SetValue(double value) {
    value = std::clamp(value, 0.0, 1.0);
    if (value == value_) return;
    value_ = value;
    OnValueChanged(value);
    Invalidate();
  }
  [[nodiscard]] double GetValue() const { return value_; }
  virtual void OnValueChanged(double) {}

 private:
  double value_ = 0.0;
  // Unused here: they lay the class out otherwise than the slider of the same name elsewhere.
  [[maybe_unused]] int track_start_ = 0;
  [[maybe_unused]] int track_length_ = 0;
  gdi::point drag_start_;
  [[maybe_unused]] int thumb_ = 0;
};

namespace {

int live_probes = 0;
const ui::ResourceModule library_module("probe library");

struct counting_slider final : SmallSlider {
  int changes = 0;
  void OnValueChanged(double) override { ++changes; }
};

class ProbeControl;

class ScrollBar final : public MyFC::Window<ui::ScrollBarControl> {
 public:
  explicit ScrollBar(ProbeControl& owner) : owner_(owner) {}
  [[nodiscard]] gdi::rect GetBounds() const override;
  void OnScroll(const MyFC::ScrollEvent& event) override;

 private:
  ProbeControl& owner_;
};

class ProbeControl final : public probe::Probe, public MyFC::Container {
 public:
  ProbeControl() {
    ++live_probes;
    AddChild(&bar_);
  }
  ~ProbeControl() override { --live_probes; }

  [[nodiscard]] int Clicks() const override { return clicks_; }
  [[nodiscard]] int DragSteps() const override { return drag_steps_; }
  [[nodiscard]] int Drops() const override { return drops_; }
  [[nodiscard]] int Ticks() const override { return ticks_; }
  [[nodiscard]] std::vector<std::pair<unsigned, int>> Scrolls() const override { return scrolls_; }
  [[nodiscard]] ui::window_id ScrollBarWindow() const override { return bar_.id(); }
  void StartTicking(unsigned period_ms) override { ticker_.Start(period_ms); }
  void ThrowOnNextPress() override { throw_ = true; }
  [[nodiscard]] int LiveProbes() const override { return live_probes; }
  [[nodiscard]] std::string ResourceModuleName() const override {
    const ui::ResourceModule* module = MyFC::GetResourceModule();
    return module != nullptr ? module->name() : std::string();
  }
  [[nodiscard]] probe::SliderReport SliderClash() const override {
    counting_slider slider;
    slider.SetValue(1.7);
    slider.SetValue(1.7);
    return {slider.GetValue(), slider.changes, sizeof(SmallSlider)};
  }

  [[nodiscard]] bool AcceptsFocus() const override { return true; }
  void OnLeftDown(unsigned flags, gdi::point p) override {
    if (std::exchange(throw_, false)) throw std::runtime_error("the probe refused a press");
    ++clicks_;
    Widget::OnLeftDown(flags, p);
  }
  bool OnBeginDrag(unsigned, gdi::point press, gdi::point p) override {
    return std::abs(p.x - press.x) + std::abs(p.y - press.y) > 2;
  }
  void OnDrag(unsigned, gdi::point) override { ++drag_steps_; }
  void OnDrop(unsigned, gdi::point) override { ++drops_; }
  void OnPaint(gdi::device_context& dc, const gdi::rect&) override {
    gdi::FillSolidRect(dc, {0, 0, GetSize().cx, GetSize().cy}, gdi::RGB(0, 128, 0));
  }

  void Scrolled(const MyFC::ScrollEvent& event) { scrolls_.emplace_back(event.code, event.position); }

 private:
  ScrollBar bar_{*this};
  ui::Timer ticker_{[this] { ++ticks_; }};
  int clicks_ = 0, drag_steps_ = 0, drops_ = 0, ticks_ = 0;
  std::vector<std::pair<unsigned, int>> scrolls_;
  bool throw_ = false;
};

gdi::rect ScrollBar::GetBounds() const {
  const gdi::size s = owner_.GetSize();
  return {0, s.cy - 12, s.cx, s.cy};
}

void ScrollBar::OnScroll(const MyFC::ScrollEvent& event) { owner_.Scrolled(event); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) probe::Probe* CreateProbe() {
  MyFC::SetResourceModule(&library_module);
  return new ProbeControl;
}

__attribute__((visibility("default"))) void FreeProbe(probe::Probe* probe) { delete probe; }

}
