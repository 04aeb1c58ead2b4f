#include "app/zoom_edit.h"

#include <array>
#include <cmath>
#include <optional>

#include "app/percent_text.h"
#include "app/view/tw_view.h"
#include "app/view/view_cursor.h"
#include "app/view/zoom_tool.h"
#include "platform/ui/cursor.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/sys_color.h"
#include "platform/ui/timer.h"
#include "widgets/placement.h"

namespace {

struct preset {
  unsigned id;
  const char* text;
  double zoom;
};

constexpr std::array<preset, 5> presets{{
    {1, "25%", 0.25}, {2, "50%", 0.5}, {3, "100%", 1.0}, {4, "200%", 2.0}, {5, "400%", 4.0},
}};

// A second click of a double click on the button is held this long, as a click of its own.
constexpr unsigned double_click_pause_ms = 100;

ui::Menu preset_menu(double zoom) {
  ui::Menu menu;
  for (const preset& p : presets) menu.AppendMenu(p.zoom == zoom ? ui::MF_CHECKED : ui::MF_UNCHECKED, p.id, p.text);
  menu.AppendSeparator();
  menu.AppendMenu(ui::MF_STRING, ZoomEdit::fit_on_screen_id, "Fit on Screen");
  return menu;
}

}  // namespace

bool ZoomTextEdit::FormatValue(std::string& text) const {
  text = std::to_string(std::lround(view_->zoom() * 100.0));
  text += '%';
  return true;
}

void ZoomTextEdit::ParseValue(const std::string& text) {
  if (!view_->HasComposition()) return;
  if (const std::optional<double> percent = ParsePercent(text)) view_->SetZoom(*percent * 0.01);
}

ZoomEdit::ZoomEdit(TWView& view) : view_(&view), text_(view) {
  glyph_.Load("DROPDOWN_BUTTON", "DROPDOWN_BUTTON_MASK");
  AddChild(&text_);
}

void ZoomEdit::Layout() {
  const gdi::size s = GetSize();
  button_ = {s.cx - glyph_.GetWidth() - 8, 0, s.cx, s.cy};
  text_.SetBounds({0, 0, button_.left, s.cy});
}

void ZoomEdit::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::size s = GetSize();
  gdi::FillSolidRect(dc, {0, 0, s.cx, s.cy}, ui::GetSysColor(ui::COLOR_BTNFACE));
  if (button_.width() < s.cx) glyph_.DrawAligned(dc, button_, MyFC::ALIGN_HCENTER | MyFC::ALIGN_VCENTER);
}

bool ZoomEdit::OnSetCursor(gdi::point p) {
  if (button_.contains(p))
    SetViewCursor("CURSORHANDCLICK");
  else
    ui::SetCursor(ui::Cursor::arrow);
  return true;
}

void ZoomEdit::OnLeftDown(unsigned flags, gdi::point p) {
  Widget::OnLeftDown(flags, p);
  if (button_.contains(p)) DropDown();
}

void ZoomEdit::OnLeftDoubleClick(unsigned flags, gdi::point p) {
  OnLeftDown(flags, p);
  UpdateHostWindow();
  ui::Sleep(double_click_pause_ms);
  OnLeftUp(flags, p);
}

void ZoomEdit::DropDown() {
  const gdi::point corner = ClientToScreen({button_.right, button_.bottom});
  const unsigned chosen = ui::TrackPopupMenu(preset_menu(view_->zoom()),
                                             ui::TPM_RETURNCMD | ui::TPM_NONOTIFY | ui::TPM_RIGHTALIGN, corner.x,
                                             corner.y, GetHostWindow());
  ReleaseCapture();
  if (chosen == 0 || !view_->HasComposition()) return;
  if (chosen == fit_on_screen_id) {
    view_->zoom_tool().FitOnScreen();
  } else {
    for (const preset& p : presets)
      if (p.id == chosen) view_->SetZoom(p.zoom);
  }
  Invalidate();
}
