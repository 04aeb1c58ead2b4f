#pragma once
// The library's small horizontal slider: it keeps its value, in [0, 1], itself and reports each
// change to OnValueChanged. A click puts the thumb under the pointer; a drag moves it.
#include "widgets/glyph.h"
#include "widgets/widget.h"

namespace trackline {

class SmallSlider : public MyFC::Widget {
 public:
  SmallSlider();

  [[nodiscard]] double GetValue() const { return value_; }
  // Clamped to [0, 1]; an unchanged value does nothing.
  void SetValue(double v);
  virtual void OnValueChanged(double /*value*/) {}

  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnLeftDown(unsigned flags, gdi::point p) override;
  bool OnBeginDrag(unsigned flags, gdi::point press, gdi::point p) override;
  void OnDrag(unsigned flags, gdi::point p) override;

 private:
  MyFC::SysColorGlyph thumb_glyph_;
  // As last painted.
  int track_start_ = 0;
  int track_length_ = 0;
  int press_x_ = 0;
  int thumb_x_ = 0;
  double value_ = 0.0;
};

}  // namespace trackline
