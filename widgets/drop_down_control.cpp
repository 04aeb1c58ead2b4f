#include "widgets/internal/drop_down_control.h"

#include "platform/gdi/text.h"
#include "platform/ui/menu.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/sys_color.h"
#include "widgets/internal/button_face.h"
#include "widgets/text_control.h"

namespace MyFC {

DropDownControl::DropDownControl(std::unique_ptr<DropDownBinding> binding) : binding_(std::move(binding)) {}

void DropDownControl::SetState(int state) {
  if (state == state_) return;
  state_ = state;
  Invalidate();
}

gdi::rect DropDownControl::ButtonRect() const {
  const gdi::size s = GetSize();
  return {s.cx - s.cy, 0, s.cx, s.cy};
}

void DropDownControl::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  if (state_ == not_applicable) return;
  const gdi::size s = GetSize();
  gdi::FillSolidRect(dc, {0, 0, s.cx, s.cy}, ui::GetSysColor(ui::COLOR_BTNFACE));
  int index = -1;
  const bool agreed = GetCurrentIndex(index);
  const std::string name = index == -1 ? GetOtherName() : GetChoiceName(index);
  gdi::SetTextColor(dc, agreed && state_ != read_only ? gdi::RGB(0, 0, 0) : ui::GetSysColor(ui::COLOR_BTNSHADOW));
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  const int right = state_ == editable ? ButtonRect().left : s.cx;
  gdi::DrawText(dc, name, {TextControl::text_margin, 0, right, s.cy},
                gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_END_ELLIPSIS);
  if (state_ == editable) DrawButton(dc);
}

// A raised face with a small black triangle pointing down.
void DropDownControl::DrawButton(gdi::device_context& dc) const {
  const gdi::rect b = ButtonRect();
  DrawButtonFace(dc, b, false);
  const int cx = (b.left + b.right) / 2, top = (b.top + b.bottom) / 2 - 1;
  for (int row = 0; row < 3; ++row)
    gdi::FillSolidRect(dc, {cx - 3 + row, top + row, cx + 2 - row, top + row + 1}, gdi::RGB(0, 0, 0));
}

void DropDownControl::OnLeftDown(unsigned, gdi::point p) {
  if (state_ != editable) return;
  const int count = GetCount();
  if (count <= 0) return;
  int index = -1;
  const bool agreed = GetCurrentIndex(index);
  if (ButtonRect().contains(p)) {
    if (const unsigned chosen = TrackChoices(agreed, index); chosen != 0) Choose(static_cast<int>(chosen) - 1);
  } else {
    Choose(agreed ? (index + 1) % count : 0);
  }
}

unsigned DropDownControl::TrackChoices(bool agreed, int index) {
  ui::Menu menu;
  const int count = GetCount();
  for (int i = 0; i < count; ++i)
    menu.AppendMenu(agreed && i == index ? ui::MF_CHECKED : ui::MF_UNCHECKED, static_cast<unsigned>(i) + 1,
                    GetChoiceName(i));
  const gdi::size s = GetSize();
  const gdi::point at = ClientToScreen({s.cx, s.cy});
  return ui::TrackPopupMenu(menu, ui::TPM_RIGHTALIGN | ui::TPM_RETURNCMD | ui::TPM_NONOTIFY, at.x, at.y,
                            GetHostWindow());
}

void DropDownControl::Choose(int i) {
  Select(i);
  Invalidate();
}

}  // namespace MyFC
