#pragma once
// A window for the tests that records the messages it gets and paints what it is told.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/frame_window.h"

namespace ui_testing {

struct received {
  unsigned message = 0;
  ui::WPARAM wParam = 0;
  ui::LPARAM lParam = 0;
  friend bool operator==(const received&, const received&) = default;
};

class recording_window : public ui::FrameWindow {
 public:
  std::vector<received> log;
  std::vector<gdi::rect> paints;  // the paint rectangle of each WM_PAINT
  std::function<void(gdi::device_context&)> paint;
  std::function<void(unsigned, ui::WPARAM, ui::LPARAM)> on_message;  // before the handlers

  // The kinds of message logged.
  std::vector<unsigned> logged;

  ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override {
    if (std::find(logged.begin(), logged.end(), message) != logged.end())
      log.push_back({message, wParam, lParam});
    if (on_message) on_message(message, wParam, lParam);
    return ui::FrameWindow::WindowProc(message, wParam, lParam);
  }

 protected:
  void OnPaint() override {
    ui::PaintDC dc(*this);
    paints.push_back(dc.paint_rect());
    if (paint) paint(dc);
  }
};

}  // namespace ui_testing
