#include "widgets/native_window.h"

#include "platform/ui/edit_control.h"
#include "platform/ui/scroll_bar.h"

namespace MyFC {
namespace {

bool create_native(ui::EditControl& native, ui::Window& host) { return native.Create(host, {}, 0); }
bool create_native(ui::ScrollBarControl& native, ui::Window& host) { return native.Create(host, {}); }
bool create_native(ui::ChildWindow& native, ui::Window& host) { return native.Create(&host, {}); }

}  // namespace

template <class T>
Window<T>::~Window() {
  if (this->exists()) this->DestroyWindow();
}

template <class T>
bool Window<T>::CreateNativeWindow(ui::Window& host) {
  return create_native(static_cast<T&>(*this), host);
}

template <class T>
void Window<T>::Show(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  OnVisibleChanged();
}

template <class T>
void Window<T>::OnFocus() {
  if (this->exists()) T::SetFocus();
}

template <class T>
void Window<T>::Place() {
  if (!this->exists()) return;
  const gdi::point origin = GetOrigin();
  const gdi::size size = GetSize();
  T::MoveWindow({origin.x, origin.y, origin.x + size.cx, origin.y + size.cy});
  T::UpdateWindow();
  placed_ = true;
}

template <class T>
void Window<T>::ApplyFont() {
  if constexpr (requires(T& native, const gdi::font& f) { native.SetFont(f); }) {
    if (const gdi::font* font = GetFont(); font != nullptr && this->exists()) T::SetFont(*font);
  }
}

template <class T>
bool Window<T>::HandleEvent(Event& event) {
  switch (event.kind) {
    case EventKind::window_create:
      if (ui::Window* host = GetHostWindow(); host != nullptr && !this->exists() && CreateNativeWindow(*host)) {
        ApplyFont();
        Place();
        T::ShowWindow(IsShown());
      }
      break;
    case EventKind::window_destroy:
      if (this->exists()) this->DestroyWindow();
      placed_ = false;
      break;
    case EventKind::window_bounds:
      if (!static_cast<const WindowBoundsEvent&>(event).place) {
        placed_ = false;
        Invalidate();
      } else if (!placed_) {
        Place();
      }
      break;
    case EventKind::visibility:
      if (this->exists()) T::ShowWindow(IsShown());
      break;
    case EventKind::font_changed:
      ApplyFont();
      break;
    default:
      // Input that reaches the control as tree events is left to the native window.
      if (IsPointerEvent(event.kind) || event.kind == EventKind::key_down || event.kind == EventKind::key_up ||
          event.kind == EventKind::character)
        return false;
      return Container::HandleEvent(event);
  }
  Broadcast(event);
  return true;
}

template <class T>
void Window<T>::OnHScroll(unsigned code, int position, ui::Window* bar) {
  if (bar != nullptr) return;  // the host sends the notification on without a sender
  ScrollEvent scroll(ui::WM_HSCROLL, code, position);
  HandleEvent(scroll);
}

template <class T>
void Window<T>::OnVScroll(unsigned code, int position, ui::Window* bar) {
  if (bar != nullptr) return;
  ScrollEvent scroll(ui::WM_VSCROLL, code, position);
  HandleEvent(scroll);
}

template class Window<ui::EditControl>;
template class Window<ui::ScrollBarControl>;
template class Window<ui::ChildWindow>;

}  // namespace MyFC
