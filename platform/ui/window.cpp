#include "platform/ui/window.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "platform/ui/input.h"
#include "platform/ui/internal/input_state.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_registry.h"
#include "platform/ui/internal/window_widget.h"
#include "platform/ui/scroll_bar.h"

namespace ui {

using detail::window_impl;

namespace detail {

namespace {

struct window_registry {
  std::atomic<window_id> main_window{0};  // read by any thread
  std::map<window_id, Window*> windows;
  std::vector<window_id> top_levels;
  window_id next_id = 1;
};

window_registry& registry() {
  static window_registry instance;
  return instance;
}

}  // namespace

window_id new_window_id() { return registry().next_id++; }

void register_window(Window& window, bool top_level) {
  registry().windows[window.id()] = &window;
  if (!top_level) return;
  registry().top_levels.push_back(window.id());
  window_id none = 0;
  registry().main_window.compare_exchange_strong(none, window.id());
}

bool unregister_window(window_id id) {
  std::erase(registry().top_levels, id);
  registry().windows.erase(id);
  window_id was = id;
  return registry().main_window.compare_exchange_strong(was, 0);
}

const std::vector<window_id>& top_level_windows() { return registry().top_levels; }

std::vector<window_id> all_windows() {
  std::vector<window_id> ids;
  ids.reserve(registry().windows.size());
  for (const auto& [id, window] : registry().windows) ids.push_back(id);
  return ids;
}

bool window_impl::shown() const {
  for (const window_impl* w = this; w != nullptr; w = w->parent ? &of(*w->parent) : nullptr)
    if (!w->visible) return false;
  return true;
}

gdi::point window_impl::screen_origin() const {
  gdi::point origin{rect.left, rect.top};
  for (Window* p = parent; p != nullptr; p = of(*p).parent) origin = {origin.x + of(*p).rect.left, origin.y + of(*p).rect.top};
  return origin;
}

void window_impl::resize(int width, int height) {
  gdi::surface resized(width, height);
  const int w = std::min(width, surface.width()), h = std::min(height, surface.height());
  for (int y = 0; y < h; ++y) std::copy(surface.row(y), surface.row(y) + w, resized.row(y));
  const bool redraw_all = ((window_class.style & CS_HREDRAW) != 0 && width != surface.width()) ||
                          ((window_class.style & CS_VREDRAW) != 0 && height != surface.height());
  gdi::region kept(gdi::rect{0, 0, w, h});
  gdi::region fresh(gdi::rect{0, 0, width, height});
  if (!redraw_all) fresh.subtract(kept);
  surface = std::move(resized);
  update.intersect_with(gdi::region(gdi::rect{0, 0, width, height}));
  update.unite(fresh);
}

void window_impl::present(const gdi::rect& area) const {
  if (widget != nullptr) widget->show_area(area);
}

}  // namespace detail

Window::Window() = default;

Window::~Window() {
  if (exists()) DestroyWindow();
}

bool Window::Create(Window* parent, const gdi::rect& client, const WindowClass& window_class, const std::string& title) {
  if (exists()) return false;
  impl_ = std::make_unique<window_impl>(*this);
  id_ = detail::new_window_id();
  impl_->parent = parent;
  impl_->window_class = window_class;
  impl_->title = title;
  impl_->rect = client;
  impl_->surface = gdi::surface(client.width(), client.height());
  impl_->update = gdi::region(impl_->client());
  detail::register_window(*this, parent == nullptr);
  detail::add_window(id_);
  if (parent != nullptr) window_impl::of(*parent).children.push_back(this);
  impl_->widget = new detail::window_widget(id_, parent ? window_impl::of(*parent).widget : nullptr);
  impl_->widget->place(client);
  if (parent == nullptr) impl_->widget->setWindowTitle(QString::fromStdString(title));
  impl_->widget->show();
  if (SendMessage(WM_CREATE) == -1) {
    DestroyWindow();
    return false;
  }
  SendMessage(WM_SIZE, 0, MAKELPARAM(client.width(), client.height()));
  return true;
}

void Window::DestroyWindow() {
  if (!exists()) return;
  SendMessage(WM_DESTROY);
  while (!impl_->children.empty()) impl_->children.back()->DestroyWindow();
  detail::forget_window(id_);
  detail::remove_timers(id_);
  if (impl_->parent != nullptr) {
    auto& siblings = window_impl::of(*impl_->parent).children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  const bool was_main = detail::unregister_window(id_);
  detail::remove_window(id_);
  impl_->widget->hide();
  impl_->widget->deleteLater();
  SendMessage(WM_NCDESTROY);
  impl_.reset();
  if (was_main) PostQuitMessage(0);
  PostNcDestroy();
}

Window* Window::GetParent() const { return impl_ ? impl_->parent : nullptr; }

const std::vector<Window*>& Window::children() const {
  static const std::vector<Window*> none;
  return impl_ ? impl_->children : none;
}

gdi::rect Window::GetClientRect() const { return impl_ ? impl_->client() : gdi::rect{}; }
gdi::rect Window::GetWindowRect() const { return impl_ ? impl_->widget->window_of(impl_->rect) : gdi::rect{}; }

void Window::MoveWindow(const gdi::rect& window_rect, bool repaint) {
  if (!exists()) return;
  // As on Windows, a rectangle turned inside out gives an empty window, not a negative one.
  const gdi::rect extent{window_rect.left, window_rect.top, std::max(window_rect.left, window_rect.right),
                         std::max(window_rect.top, window_rect.bottom)};
  const gdi::rect where = impl_->widget->client_of(extent);  // scroll bars take their part
  const bool resized = where.width() != impl_->rect.width() || where.height() != impl_->rect.height();
  impl_->rect = where;
  impl_->widget->place(where);
  if (!resized) return;
  impl_->resize(where.width(), where.height());
  if (repaint) impl_->present(impl_->client());
  SendMessage(WM_SIZE, 0, MAKELPARAM(where.width(), where.height()));
}

void Window::ShowWindow(bool show) {
  if (!exists() || impl_->visible == show) return;
  impl_->visible = show;
  impl_->widget->setVisible(show);
}

bool Window::IsWindowVisible() const { return impl_ && impl_->shown(); }

void Window::EnableWindow(bool enable) {
  if (!exists()) return;
  impl_->enabled = enable;
  detail::set_window_enabled(id_, enable);
}

bool Window::IsWindowEnabled() const { return impl_ && impl_->enabled; }

void Window::SetWindowText(const std::string& text) {
  if (!exists()) return;
  impl_->title = text;
  if (impl_->parent == nullptr) impl_->widget->setWindowTitle(QString::fromStdString(text));
}

std::string Window::GetWindowText() const { return impl_ ? impl_->title : std::string(); }

void Window::Invalidate() { InvalidateRect(GetClientRect()); }

void Window::InvalidateRect(const gdi::rect& area) {
  if (exists()) impl_->update.unite(gdi::region(intersect(area, impl_->client())));
}

void Window::ValidateRect(const gdi::rect& area) {
  if (exists()) impl_->update.subtract(gdi::region(area));
}

bool Window::GetUpdateRect(gdi::rect* box) const {
  const gdi::rect bounds = impl_ ? impl_->update.bounds() : gdi::rect{};
  if (box != nullptr) *box = bounds;
  return !bounds.empty();
}

gdi::region Window::update_region() const { return impl_ ? impl_->update : gdi::region(); }

void Window::UpdateWindow() {
  if (exists() && impl_->needs_paint()) SendMessage(WM_PAINT);
}

void Window::ScrollWindow(int dx, int dy) {
  if (!exists()) return;
  gdi::surface& s = impl_->surface;
  const gdi::surface before = s;
  const gdi::rect client = impl_->client();
  const gdi::rect moved = intersect(client.offset(dx, dy), client);
  for (int y = moved.top; y < moved.bottom; ++y)
    std::copy(before.row(y - dy) + (moved.left - dx), before.row(y - dy) + (moved.right - dx), s.row(y) + moved.left);
  impl_->update.offset(dx, dy);
  impl_->update.intersect_with(gdi::region(client));
  gdi::region strip(client);
  strip.subtract(gdi::region(moved));
  impl_->update.unite(strip);
  impl_->present(client);
}

gdi::surface& Window::client_surface() { return impl_->surface; }

LRESULT Window::SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  return exists() ? WindowProc(message, wParam, lParam) : 0;
}

bool Window::PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  return ui::PostMessage(id_, message, wParam, lParam);
}

void Window::TrackMouseLeave() {
  if (exists()) impl_->track_leave = true;
}

const WindowClass& Window::window_class() const {
  static const WindowClass none;
  return impl_ ? impl_->window_class : none;
}

void Window::SetCapture() {
  if (!exists() || GetCapture() == id_) return;
  const window_id old = detail::exchange_capture(id_);
  if (Window* previous = FromId(old)) previous->SendMessage(WM_CAPTURECHANGED, id_);
}

void Window::SetFocus() {
  if (!exists() || GetFocus() == id_) return;
  const window_id old = detail::exchange_focus(id_);
  if (Window* previous = FromId(old)) previous->SendMessage(WM_KILLFOCUS, id_);
  if (GetFocus() != id_ || !exists()) return;  // a kill-focus handler moved it on
  impl_->widget->setFocus(Qt::OtherFocusReason);
  SendMessage(WM_SETFOCUS, old);
}

void Window::OnPaint() { PaintDC dc(*this); }

// As Windows' default: the parent may decide first; a window answering for one of its
// children's requests leaves the cursor to that child's class.
bool Window::OnSetCursor(Window* window, unsigned hit_test, unsigned message) {
  const window_id asking = window != nullptr ? window->id() : id_;
  if (Window* parent = GetParent();
      parent != nullptr && parent->SendMessage(WM_SETCURSOR, asking, MAKELPARAM(hit_test, message)) != 0)
    return true;
  if (asking != id_) return false;
  ui::SetCursor(window_class().cursor);
  return true;
}

bool Window::OnCommand(unsigned id) {
  if (id != ID_APP_EXIT) return false;
  PostClose(MainWindowId());
  return true;
}

LRESULT Window::OnAppMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(message, wParam, lParam);
}

LRESULT Window::DefWindowProc(unsigned message, WPARAM, LPARAM) {
  if (message == WM_PAINT && exists()) impl_->painting = gdi::region();
  return 0;
}

LRESULT Window::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  const gdi::point p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const auto flags = static_cast<unsigned>(wParam);
  const auto repeat = static_cast<unsigned>(lParam & 0xFFFF);
  const auto key_flags = static_cast<unsigned>((lParam >> 16) & 0xFFFF);
  switch (message) {
    case WM_CREATE:
      return OnCreate();
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_PAINT:
      if (exists()) {
        impl_->painting = std::move(impl_->update);
        impl_->update = gdi::region();
      }
      OnPaint();
      return 0;
    case WM_SIZE:
      OnSize(static_cast<unsigned>(wParam), GET_X_LPARAM(lParam) & 0xFFFF, GET_Y_LPARAM(lParam) & 0xFFFF);
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_TIMER:
      OnTimer(static_cast<unsigned>(wParam));
      return 0;
    case WM_MOUSEMOVE: OnMouseMove(flags, p); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, p); return 0;
    case WM_LBUTTONUP: OnLButtonUp(flags, p); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, p); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, p); return 0;
    case WM_RBUTTONUP: OnRButtonUp(flags, p); return 0;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, p); return 0;
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    case WM_MOUSEWHEEL:
      return OnMouseWheel(flags & 0xFFFF, static_cast<std::int16_t>(flags >> 16), p) ? 1 : 0;
    case WM_KEYDOWN: OnKeyDown(flags, repeat, key_flags); return 0;
    case WM_KEYUP: OnKeyUp(flags, repeat, key_flags); return 0;
    case WM_SYSKEYDOWN: OnSysKeyDown(flags, repeat, key_flags); return 0;
    case WM_SYSKEYUP: OnSysKeyUp(flags, repeat, key_flags); return 0;
    case WM_CHAR: OnChar(flags, repeat, key_flags); return 0;
    case WM_SETCURSOR:
      return OnSetCursor(FromId(wParam), static_cast<unsigned>(lParam & 0xFFFF), static_cast<unsigned>(lParam >> 16)) ? 1 : 0;
    case WM_SETFOCUS: OnSetFocus(wParam); return 0;
    case WM_KILLFOCUS: OnKillFocus(wParam); return 0;
    case WM_CAPTURECHANGED: OnCaptureChanged(wParam); return 0;
    case WM_HSCROLL: OnHScroll(scroll_code(wParam), scroll_position(wParam), FromId(static_cast<window_id>(lParam))); return 0;
    case WM_VSCROLL: OnVScroll(scroll_code(wParam), scroll_position(wParam), FromId(static_cast<window_id>(lParam))); return 0;
    case WM_COMMAND:
      return OnCommand(static_cast<unsigned>(wParam & 0xFFFF)) ? 0 : DefWindowProc(message, wParam, lParam);
    case WM_NCDESTROY:
      return 0;
    default:
      if (message >= WM_APP && message < 0xC000) return OnAppMessage(message, wParam, lParam);
      return DefWindowProc(message, wParam, lParam);
  }
}

Window* FromId(window_id id) {
  const auto& windows = detail::registry().windows;
  const auto found = windows.find(id);
  return found == windows.end() ? nullptr : found->second;
}

std::vector<window_id> EnumWindows() {
  const std::vector<window_id>& tops = detail::registry().top_levels;
  return {tops.rbegin(), tops.rend()};
}

window_id MainWindowId() { return detail::registry().main_window.load(); }

PaintDC::PaintDC(Window& window) : gdi::device_context(window.client_surface()), window_(window) {
  window_impl& impl = window_impl::of(window);
  box_ = impl.painting.bounds();
  set_system_clip(impl.painting);
}

PaintDC::~PaintDC() {
  if (!window_.exists()) return;
  window_impl& impl = window_impl::of(window_);
  impl.painting = gdi::region();
  impl.present(box_);
}

ClientDC::ClientDC(Window& window) : gdi::device_context(window.client_surface()), window_(window) {}

ClientDC::~ClientDC() {
  if (window_.exists()) window_impl::of(window_).present(window_.GetClientRect());
}

}  // namespace ui
