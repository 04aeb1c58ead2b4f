#pragma once
// A widget that writes down what reaches it, and a root window to hold it, for the framework's
// tests.
#include <string>
#include <vector>

#include "platform/gdi/text.h"
#include "platform/ui/window.h"
#include "widgets/custom_window.h"
#include "widgets/widget.h"

namespace widgets_testing {

inline std::string at(const char* what, gdi::point p) {
  return std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y);
}

class recording_widget : public MyFC::Widget {
 public:
  explicit recording_widget(std::string name = {}) : name_(std::move(name)) {}
  std::vector<std::string> log;
  bool begin_drag = false;
  bool takes_focus = false;
  bool handles_keys = false;
  int painted = 0;
  gdi::colorref fill = gdi::RGB(0, 0, 255);

  [[nodiscard]] bool AcceptsFocus() const override { return takes_focus; }
  void OnLeftDown(unsigned flags, gdi::point p) override {
    log.push_back(at("down", p));
    Widget::OnLeftDown(flags, p);
  }
  void OnLeftUp(unsigned flags, gdi::point p) override {
    log.push_back(at("up", p));
    Widget::OnLeftUp(flags, p);
  }
  void OnLeftDoubleClick(unsigned, gdi::point p) override { log.push_back(at("double", p)); }
  void OnMouseMove(unsigned flags, gdi::point p) override {
    log.push_back(at("move", p));
    Widget::OnMouseMove(flags, p);
  }
  bool OnBeginDrag(unsigned, gdi::point press, gdi::point p) override {
    log.push_back(at("begin?", press) + " " + at("at", p));
    return begin_drag;
  }
  void OnDrag(unsigned, gdi::point p) override { log.push_back(at("drag", p)); }
  void OnDrop(unsigned, gdi::point p) override { log.push_back(at("drop", p)); }
  void OnFocus() override { log.push_back("focus"); }
  void OnUnfocus() override { log.push_back("unfocus"); }
  void OnCaptureLost() override {
    log.push_back("capture lost");
    Widget::OnCaptureLost();
  }
  bool OnKeyDown(unsigned vk, unsigned, unsigned) override {
    log.push_back("key " + std::to_string(vk));
    return handles_keys;
  }
  void OnUpdateUI() override { log.push_back("update"); }
  void OnSize(int w, int h) override { log.push_back("size " + std::to_string(w) + "x" + std::to_string(h)); }
  [[nodiscard]] std::string GetToolTipText() const override { return name_.empty() ? Widget::GetToolTipText() : name_; }
  void OnPaint(gdi::device_context& dc, const gdi::rect&) override {
    ++painted;
    const gdi::size s = GetSize();
    gdi::FillSolidRect(dc, {0, 0, s.cx, s.cy}, fill);
  }

 private:
  std::string name_;
};

// A top-level root window of the framework with double clicks.
template <class Base = ui::ChildWindow>
class test_root : public MyFC::CustomWindow<Base> {
 public:
  bool Open(int width = 200, int height = 100) {
    return this->Create(nullptr, {0, 0, width, height}, {ui::CS_DBLCLKS}, "widgets");
  }
};

}  // namespace widgets_testing
