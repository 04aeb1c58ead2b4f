#include "widgets/internal/check_control.h"

#include "platform/ui/sys_color.h"
#include "widgets/placement.h"

namespace MyFC {
namespace {

// A tick of two strokes, 2 pixels thick, inside the box.
void DrawTick(gdi::device_context& dc, gdi::colorref color) {
  const gdi::pen pen = gdi::CreatePen(gdi::PS_SOLID, 1, color);
  gdi::SelectObject(dc, pen);
  for (int dy = 0; dy < 2; ++dy) {
    gdi::MoveToEx(dc, 2, 5 + dy);
    gdi::LineTo(dc, 4, 7 + dy);
    gdi::LineTo(dc, 9, 2 + dy);
  }
}

}  // namespace

void CheckControlBox::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const bool editable = owner_.GetState() == PropertyControl::editable;
  gdi::FrameRect(dc, {0, 0, side, side}, gdi::CreateSolidBrush(ui::GetSysColor(ui::COLOR_BTNSHADOW)));
  gdi::FillSolidRect(dc, {1, 1, side - 1, side - 1}, ui::GetSysColor(editable ? ui::COLOR_WINDOW : ui::COLOR_BTNFACE));
  bool value = false;
  if (owner_.GetValue(value) && value)
    DrawTick(dc, editable ? ui::GetSysColor(ui::COLOR_WINDOWTEXT) : ui::GetSysColor(ui::COLOR_BTNSHADOW));
}

void CheckControlBox::OnLeftDown(unsigned, gdi::point) { owner_.Toggle(); }

CheckControl::CheckControl(std::unique_ptr<CheckBinding> binding) : binding_(std::move(binding)) { AddChild(&box_); }

void CheckControl::SetState(int state) {
  if (state == state_) return;
  state_ = state;
  SetVisible(state != not_applicable);
  Invalidate();
}

void CheckControl::Layout() {
  const gdi::size s = GetSize();
  box_.SetBounds(AlignRect({2, 0, s.cx, s.cy}, box_.GetPreferredSize(), ALIGN_LEFT | ALIGN_VCENTER));
}

void CheckControl::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::size s = GetSize();
  gdi::FillSolidRect(dc, {0, 0, s.cx, s.cy}, ui::GetSysColor(ui::COLOR_BTNFACE));
}

void CheckControl::Toggle() {
  if (state_ != editable) return;
  binding_->Toggle();
  Invalidate();
}

}  // namespace MyFC
