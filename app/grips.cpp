#include "app/grips.h"

#include "app/main_frame.h"
#include "widgets/placement.h"

namespace {

// A grip's stretch along its splitter, centred on it.
constexpr int grip_length = 21, grip_half = 10;

void draw_top_left(const MyFC::Glyph& glyph, gdi::device_context& dc) {
  glyph.DrawAt(dc, 0, 0, MyFC::ALIGN_LEFT | MyFC::ALIGN_TOP);
}

}  // namespace

void Grip::OnLeftUp(unsigned flags, gdi::point p) {
  if (IsPressed() && !IsDragging()) Toggle();
  BarHandle::OnLeftUp(flags, p);
}

CornerGrip::CornerGrip(MainFrame& frame) : Grip(frame, both, ui::Cursor::size_nwse) {
  down_.Load("CornerGrip", "CornerGripMask");
  up_.Load("CornerGripUp", "CornerGripMask");
}

gdi::rect CornerGrip::GetBounds() const {
  const int r = frame().RightEdge(), b = frame().BarsBottom();
  return {r - 15, b - 15, r, b};
}

void CornerGrip::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const bool both_hidden = !frame().IsRightBarVisible() && !frame().IsBottomBarVisible();
  draw_top_left(both_hidden ? up_ : down_, dc);
}

void CornerGrip::Toggle() {
  const bool show = !frame().IsRightBarVisible() && !frame().IsBottomBarVisible();
  frame().SetBarSizes(frame().GetRightBarSize(), frame().GetBottomBarSize(), show, show);
}

RightGrip::RightGrip(MainFrame& frame) : Grip(frame, right, ui::Cursor::size_we) {
  shown_.Load("RightGrip");
  hidden_.Load("RightGripBack");
}

gdi::rect RightGrip::GetBounds() const {
  const int r = frame().RightEdge(), top = frame().LayoutArea().top,
            bottom = frame().BarsBottom() - MainFrame::splitter_width;
  const int c = (top + bottom) / 2;
  if (bottom - top > 50) return {r - MainFrame::splitter_width, c - grip_half, r, c - grip_half + grip_length};
  return {r - MainFrame::splitter_width, c, r - MainFrame::splitter_width, c};
}

void RightGrip::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  draw_top_left(frame().IsRightBarVisible() ? shown_ : hidden_, dc);
}

void RightGrip::Toggle() { frame().ToggleRightBar(); }

BottomGrip::BottomGrip(MainFrame& frame) : Grip(frame, bottom, ui::Cursor::size_ns) {
  shown_.Load("BottomGrip");
  hidden_.Load("BottomGripBack");
}

gdi::rect BottomGrip::GetBounds() const {
  const int left = frame().LayoutArea().left, r = frame().RightEdge(), b = frame().BarsBottom();
  const int c = (left + r - MainFrame::splitter_width) / 2;
  if (r - left >= 56) return {c - grip_half, b - MainFrame::splitter_width, c - grip_half + grip_length, b};
  return {c, b - MainFrame::splitter_width, c, b - MainFrame::splitter_width};
}

void BottomGrip::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  draw_top_left(frame().IsBottomBarVisible() ? shown_ : hidden_, dc);
}

void BottomGrip::Toggle() { frame().ToggleBottomBar(); }
