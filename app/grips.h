#pragma once
// The three grips on the splitters: a click folds or unfolds a bar (the corner grip both),
// a drag of more than 2 pixels resizes as the splitters do.
#include "app/bar_handle.h"
#include "widgets/glyph.h"

class Grip : public BarHandle {
 public:
  // A release that ends no drag is a click: it toggles before the press ends.
  void OnLeftUp(unsigned flags, gdi::point p) override;

 protected:
  Grip(MainFrame& frame, Bars bars, ui::Cursor cursor) : BarHandle(frame, bars, cursor, 2) {}
  virtual void Toggle() = 0;
};

class CornerGrip final : public Grip {
 public:
  explicit CornerGrip(MainFrame& frame);
  [[nodiscard]] gdi::rect GetBounds() const override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;

 private:
  void Toggle() override;
  MyFC::Glyph down_, up_;
};

class RightGrip final : public Grip {
 public:
  explicit RightGrip(MainFrame& frame);
  [[nodiscard]] gdi::rect GetBounds() const override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;

 private:
  void Toggle() override;
  MyFC::Glyph shown_, hidden_;
};

class BottomGrip final : public Grip {
 public:
  explicit BottomGrip(MainFrame& frame);
  [[nodiscard]] gdi::rect GetBounds() const override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;

 private:
  void Toggle() override;
  MyFC::Glyph shown_, hidden_;
};
