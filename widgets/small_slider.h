#pragma once
// A small horizontal slider: a track on a raised face and a thumb glyph on it. A click puts the
// value where it fell; a drag moves the thumb with the pointer. The value, 0.0 at the track's
// left end to 1.0 at its right end, belongs to the subclass.
#include "widgets/glyph.h"
#include "widgets/widget.h"

class SmallSlider : public MyFC::Widget {
 public:
  SmallSlider();

  [[nodiscard]] virtual double GetValue() const = 0;
  virtual void SetValue(double value) = 0;

  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnLeftDown(unsigned flags, gdi::point p) override;
  bool OnBeginDrag(unsigned flags, gdi::point press, gdi::point p) override;
  void OnDrag(unsigned flags, gdi::point p) override;

  // The track keeps 6 pixels from each end, the thumb and track 3 pixels from the top and
  // bottom; without its glyph the thumb is a raised box 6 pixels wide.
  static constexpr int track_inset = 6;
  static constexpr int vertical_inset = 3;
  static constexpr int thumb_size = 6;

 private:
  [[nodiscard]] int TrackStart() const { return track_inset; }
  [[nodiscard]] int TrackLength() const { return GetSize().cx - 2 * track_inset; }
  // The thumb's place along the track, as painted: a value past either end puts it at that end.
  [[nodiscard]] int ThumbOffset() const;
  void SetClamped(double value);
  MyFC::SysColorGlyph thumb_;
  int press_x_ = 0;
  int thumb_at_press_ = 0;
};
