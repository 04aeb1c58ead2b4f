#include "widgets/custom_window.h"

#include <type_traits>
#include <utility>

#include "platform/gdi/dib.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/input.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/sys_color.h"

namespace MyFC {
namespace {

bool is_mouse_message(unsigned message) {
  return message >= ui::WM_MOUSEMOVE && message <= ui::WM_MBUTTONDBLCLK;
}

EventKind mouse_kind(unsigned message) {
  switch (message) {
    case ui::WM_LBUTTONDOWN: return EventKind::left_down;
    case ui::WM_LBUTTONUP: return EventKind::left_up;
    case ui::WM_LBUTTONDBLCLK: return EventKind::left_double_click;
    case ui::WM_RBUTTONDOWN: return EventKind::right_down;
    case ui::WM_RBUTTONUP: return EventKind::right_up;
    default: return EventKind::right_double_click;
  }
}

}  // namespace

template <class Base>
CustomWindow<Base>::~CustomWindow() {
  if (this->exists()) this->DestroyWindow();
}

template <class Base>
gdi::rect CustomWindow<Base>::GetBounds() const {
  return this->exists() ? Base::GetClientRect() : gdi::rect{};
}

template <class Base>
void CustomWindow<Base>::SetFont(const gdi::font& font) {
  font_ = font;
  NotifyFontChanged();
}

template <class Base>
ui::Window* CustomWindow<Base>::GetHostWindow() const {
  return const_cast<CustomWindow*>(this);
}

template <class Base>
ui::CommandTarget* CustomWindow<Base>::GetCommandTarget() const {
  if constexpr (std::is_base_of_v<ui::CommandTarget, Base>)
    return const_cast<CustomWindow*>(this);
  else
    return nullptr;
}

template <class Base>
void CustomWindow<Base>::SetCaptureControl(Control* control) {
  if (control == capture_) return;
  Control* lost = std::exchange(capture_, control);
  if (control != nullptr)
    Base::SetCapture();
  else if (this->exists() && ui::GetCapture() == this->id())
    ui::ReleaseCapture();
  if (lost != nullptr && control != nullptr) {  // taken away, not given up
    Event changed(EventKind::capture_changed);
    lost->HandleEvent(changed);
  }
}

template <class Base>
void CustomWindow<Base>::OnCaptureChanged(ui::window_id next) {
  if (next == this->id() || capture_ == nullptr) return;
  Event changed(EventKind::capture_changed);
  std::exchange(capture_, nullptr)->HandleEvent(changed);
}

// The window takes the input focus with the control, so that keys come here (a native control
// that takes the focus moves it on to itself in its focus handler).
template <class Base>
void CustomWindow<Base>::SetFocusControl(Control* control) {
  Base::SetFocus();
  if (control == focus_) return;
  Control* left = std::exchange(focus_, control);
  if (left != nullptr) {
    FocusEvent lost(false);
    left->HandleEvent(lost);
  }
  if (control != nullptr && control == focus_) {
    FocusEvent gained(true);
    control->HandleEvent(gained);
  }
}

template <class Base>
void CustomWindow<Base>::Forget(Control* control) {
  if (control == focus_) focus_ = nullptr;
  if (control != capture_) return;
  capture_ = nullptr;
  if (this->exists() && ui::GetCapture() == this->id()) ui::ReleaseCapture();
}

template <class Base>
bool CustomWindow<Base>::OnToolTipText(gdi::point point, std::string& text, gdi::rect& area) {
  const Control* control = ControlAt(point);
  text = control->GetToolTipText();
  const gdi::point origin = control->GetOrigin();
  const gdi::size size = control->GetSize();
  area = {origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
  return !text.empty();
}

template <class Base>
int CustomWindow<Base>::OnCreate() {
  if (Base::OnCreate() == -1) return -1;
  tool_tip_ = std::make_unique<ui::ToolTip>(*this, *this);
  const gdi::rect client = Base::GetClientRect();
  back_buffer_ = gdi::surface(client.width(), client.height());
  Event created(EventKind::window_create);
  HandleEvent(created);
  return 0;
}

template <class Base>
void CustomWindow<Base>::OnDestroy() {
  Event destroyed(EventKind::window_destroy);
  HandleEvent(destroyed);
  tool_tip_.reset();
  capture_ = nullptr;
  focus_ = nullptr;
  Base::OnDestroy();
}

template <class Base>
void CustomWindow<Base>::OnPaint() {
  ui::PaintDC dc(*this);
  const gdi::rect box = gdi::intersect(dc.paint_rect(), {0, 0, back_buffer_.width(), back_buffer_.height()});
  if (box.empty()) return;
  const int saved = memory_dc_.save();
  memory_dc_.set_system_clip(gdi::region(box));
  Draw(memory_dc_, box);
  memory_dc_.restore(saved);
  memory_dc_.set_system_clip(std::nullopt);
  gdi::BitBlt(dc, box.left, box.top, box.width(), box.height(), memory_dc_, box.left, box.top, gdi::SRCCOPY);
}

template <class Base>
void CustomWindow<Base>::OnSize(unsigned type, int cx, int cy) {
  Base::OnSize(type, cx, cy);
  if (back_buffer_.width() != cx || back_buffer_.height() != cy) back_buffer_ = gdi::surface(cx, cy);
  OnBoundsChanged();
}

template <class Base>
void CustomWindow<Base>::RouteMouse(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
  const auto flags = static_cast<unsigned>(wParam);
  const gdi::point p{ui::GET_X_LPARAM(lParam), ui::GET_Y_LPARAM(lParam)};
  if (message == ui::WM_MOUSEMOVE) {
    MouseMoveEvent event(flags, p);
    HandleEvent(event);
    return;
  }
  MouseEvent event(mouse_kind(message), flags, p);
  HandleEvent(event);
}

template <class Base>
bool CustomWindow<Base>::RouteKey(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
  if (focus_ == nullptr) return false;
  const EventKind kind = message == ui::WM_KEYDOWN ? EventKind::key_down
                         : message == ui::WM_KEYUP ? EventKind::key_up
                                                   : EventKind::character;
  KeyEvent event(kind, static_cast<unsigned>(wParam), static_cast<unsigned>(lParam & 0xFFFF),
                 static_cast<unsigned>((lParam >> 16) & 0xFFFF));
  return focus_->HandleEvent(event);
}

template <class Base>
bool CustomWindow<Base>::RouteSetCursor(ui::WPARAM wParam, ui::LPARAM lParam) {
  if (wParam != this->id() || (lParam & 0xFFFF) != ui::HTCLIENT) return false;
  SetCursorEvent event(ui::ScreenToClient(this->id(), ui::GetCursorPos()));
  return HandleEvent(event);
}

// A scroll-bar control tells its parent, this window; the notification goes on to the control's
// own window with the whole position, not the 16 bits Windows keeps of it.
template <class Base>
void CustomWindow<Base>::OnHScroll(unsigned code, int position, ui::Window* bar) {
  if (bar != nullptr && bar->GetParent() == this)
    bar->SendMessage(ui::WM_HSCROLL, ui::scroll_wparam(code, position), 0);
}

template <class Base>
void CustomWindow<Base>::OnVScroll(unsigned code, int position, ui::Window* bar) {
  if (bar != nullptr && bar->GetParent() == this)
    bar->SendMessage(ui::WM_VSCROLL, ui::scroll_wparam(code, position), 0);
}

template <class Base>
ui::LRESULT CustomWindow<Base>::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
  if (tool_tip_ != nullptr && (is_mouse_message(message) || message == ui::WM_MOUSELEAVE)) {
    // A pointer that jumps out of the window brings no move outside the tip's area: the leave
    // must end the tip.
    if (message == ui::WM_MOUSEMOVE) this->TrackMouseLeave();
    tool_tip_->RelayEvent(message, lParam);
  }
  switch (message) {
    case ui::WM_MOUSEMOVE:
    case ui::WM_LBUTTONDOWN:
    case ui::WM_LBUTTONUP:
    case ui::WM_LBUTTONDBLCLK:
    case ui::WM_RBUTTONDOWN:
    case ui::WM_RBUTTONUP:
    case ui::WM_RBUTTONDBLCLK:
      RouteMouse(message, wParam, lParam);
      return 0;
    case ui::WM_KEYDOWN:
    case ui::WM_KEYUP:
    case ui::WM_CHAR:
      if (RouteKey(message, wParam, lParam)) return 0;
      break;
    case ui::WM_SETCURSOR:
      if (RouteSetCursor(wParam, lParam)) return 1;
      break;
    case ui::WM_IDLEUPDATECMDUI: {
      Event update(EventKind::update);
      HandleEvent(update);
      break;
    }
    case ui::WM_SYSCOLORCHANGE:
      Base::Invalidate();
      break;
    default:
      break;
  }
  return Base::WindowProc(message, wParam, lParam);
}

template class CustomWindow<ui::FrameWindow>;
template class CustomWindow<ui::ChildWindow>;

}  // namespace MyFC
