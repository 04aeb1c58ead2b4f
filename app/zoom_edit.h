#pragma once
// The zoom field of the bar: the zoom as a per-cent text edited in place, and a drop-down button
// with the preset zooms.
#include <string>

#include "widgets/container.h"
#include "widgets/glyph.h"
#include "widgets/text_control.h"
#include "widgets/widget.h"

class TWView;

class ZoomTextEdit final : public MyFC::TextControl {
 public:
  explicit ZoomTextEdit(TWView& view) : view_(&view) {}

  bool FormatValue(std::string& text) const override;
  void ParseValue(const std::string& text) override;
  void OnUpdateUI() override { Invalidate(); }

 private:
  TWView* view_;
};

class ZoomEdit final : public MyFC::Widget, public MyFC::Container {
 public:
  // Menu ids of the drop-down list; the presets count from 1.
  static constexpr unsigned fit_on_screen_id = 1000;

  explicit ZoomEdit(TWView& view);

  [[nodiscard]] std::string GetToolTipText() const override { return "Zoom"; }
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnLeftDown(unsigned flags, gdi::point p) override;
  void OnLeftDoubleClick(unsigned flags, gdi::point p) override;
  bool OnSetCursor(gdi::point p) override;
  void Layout() override;

  [[nodiscard]] const gdi::rect& button_rect() const { return button_; }
  [[nodiscard]] ZoomTextEdit& text_edit() { return text_; }

 private:
  void DropDown();

  TWView* view_;
  ZoomTextEdit text_;
  MyFC::Glyph glyph_;
  gdi::rect button_;
};
