// The one path of every message to its handler: posted work, timers, and input from Qt or the
// test harness alike.
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/ui/input.h"
#include "platform/ui/internal/input_state.h"
#include "platform/ui/internal/modal_loops.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_registry.h"
#include "platform/ui/internal/window_widget.h"

namespace ui::detail {

namespace {

struct input_state {
  window_id capture = 0;
  window_id focus = 0;
  window_id hover = 0;
  gdi::point cursor_pos;
  std::optional<gdi::point> last_move;  // where the last mouse move that was taken went
  std::uint8_t key_state[256] = {};
  struct {
    window_id window = 0;
    unsigned message = 0;
    std::uint32_t time = 0;
    gdi::point pt;
  } last_down;                          // for double clicks
};

input_state& input_devices() {
  static input_state instance;
  return instance;
}

constexpr std::uint32_t double_click_ms = 500;
constexpr int double_click_half_width = 2;  // a 4 x 4 rectangle around the first click

bool is_mouse(unsigned message) {
  return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) || message == WM_MOUSEWHEEL;
}

// Inside a modal loop only its window and the windows inside it take input.
bool inside_modal_loop(Window* window) {
  const window_id modal = innermost_modal_window();
  if (modal == 0) return true;
  for (Window* w = window; w != nullptr; w = w->GetParent())
    if (w->id() == modal) return true;
  return false;
}

bool enabled_with_ancestors(Window* window) {
  for (Window* w = window; w != nullptr; w = w->GetParent())
    if (!w->IsWindowEnabled()) return false;
  return true;
}

void set_key(unsigned vk, bool down) {
  std::uint8_t& k = input_devices().key_state[vk & 0xFF];
  if (down && (k & 0x80) == 0) k ^= 1;  // the toggle flips on each press
  k = static_cast<std::uint8_t>(down ? k | 0x80 : k & ~0x80);
}

// The key state a message brings: buttons with their messages, keys with theirs.
void record_key_state(unsigned message, WPARAM wParam) {
  switch (message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: set_key(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: set_key(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: set_key(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: set_key(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: set_key(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: set_key(VK_MBUTTON, false); break;
    case WM_KEYDOWN: case WM_SYSKEYDOWN: set_key(static_cast<unsigned>(wParam), true); break;
    case WM_KEYUP: case WM_SYSKEYUP: set_key(static_cast<unsigned>(wParam), false); break;
    default: break;
  }
}

// A press close enough in time and place to the last one on the same window becomes a double
// click, for windows whose class asks for them.
unsigned with_double_click(Window& target, unsigned message, const Message& m) {
  const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  if (!press) return message;
  auto& last = input_devices().last_down;
  const bool close = last.window == target.id() && last.message == message && m.time - last.time <= double_click_ms &&
                     std::abs(m.pt.x - last.pt.x) <= double_click_half_width &&
                     std::abs(m.pt.y - last.pt.y) <= double_click_half_width;
  if (close && (target.window_class().style & CS_DBLCLKS) != 0) {
    last = {};
    return message + 2;  // the DBLCLK of the same button
  }
  last = {target.id(), message, m.time, m.pt};
  return message;
}

void send_leave(window_id entered) {
  if (input_devices().hover == entered) return;
  Window* left = FromId(input_devices().hover);
  input_devices().hover = entered;
  if (left != nullptr && window_impl::of(*left).track_leave) {
    window_impl::of(*left).track_leave = false;
    left->SendMessage(WM_MOUSELEAVE);
  }
}

void dispatch_to_window(Message& m) {
  Window* window = FromId(m.window);
  if (window == nullptr) return;
  if (Application* app = GetApp(); app != nullptr && app->PreTranslateMessage(m)) return;
  window->SendMessage(m.message, m.wParam, m.lParam);
}

void route_input(queued_message& queued) {
  Message m = queued.message;
  const raw_input& input = queued.input;
  if (is_mouse(input.message) || input.message == WM_MOUSELEAVE) input_devices().cursor_pos = m.pt;
  if (input.message == WM_MOUSELEAVE) {
    if (input_devices().capture == 0) send_leave(0);
    return;
  }
  window_id target = 0;
  if (is_mouse(input.message))
    target = input_devices().capture != 0 ? input_devices().capture : WindowFromPoint(m.pt);
  else
    target = input_devices().focus != 0 ? input_devices().focus : input.origin;
  Window* window = FromId(target);
  if (window == nullptr || !enabled_with_ancestors(window) || !inside_modal_loop(window)) {
    // The key is up or down whoever may not take it: a Ctrl released while a dialog disables
    // the main window would otherwise stay held for the program.
    record_key_state(input.message, input.wParam);
    return;
  }
  m.window = target;
  m.message = input.message;
  m.wParam = input.wParam;
  m.lParam = input.lParam;
  if (is_mouse(input.message)) {
    if (input_devices().capture == 0) send_leave(target);
    const gdi::point client = ScreenToClient(target, m.pt);
    if (input.message != WM_MOUSEWHEEL) m.lParam = MAKELPARAM(client.x, client.y);
    m.message = with_double_click(*window, input.message, m);
    if (input_devices().capture == 0 && input.message != WM_MOUSEWHEEL)
      window->SendMessage(WM_SETCURSOR, target, MAKELPARAM(HTCLIENT, m.message));
  }
  record_key_state(m.message, m.wParam);
  if (FromId(target) != nullptr) dispatch_to_window(m);
}

}  // namespace

window_id exchange_capture(window_id window) { return std::exchange(input_devices().capture, window); }
window_id exchange_focus(window_id window) { return std::exchange(input_devices().focus, window); }

void forget_window(window_id window) {
  if (input_devices().capture == window) ReleaseCapture();
  if (input_devices().focus == window) input_devices().focus = 0;
  if (input_devices().hover == window) input_devices().hover = 0;
}

void forget_input() { input_devices() = {}; }

bool mouse_moved_to(gdi::point screen) { return std::exchange(input_devices().last_move, screen) != screen; }

void take_modifier_keys_from_qt() {
  const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  set_key(VK_SHIFT, (held & Qt::ShiftModifier) != 0);
  set_key(VK_CONTROL, (held & Qt::ControlModifier) != 0);
  set_key(VK_MENU, (held & Qt::AltModifier) != 0);
}

void dispatch(queued_message& queued) {
  Message& m = queued.message;
  switch (m.message) {
    case task_message: {
      std::unique_ptr<Task> task = std::move(queued.task);
      if (FromId(m.window) != nullptr) guarded([&] { task->Execute(); });
      return;  // run or not, the task goes here
    }
    case invalidate_message:
      if (Window* window = FromId(m.window)) window->Invalidate();
      return;
    case focus_message:
      if (Window* window = FromId(m.window)) guarded([&] { window->SetFocus(); });
      return;
    case raw_input_message:
      guarded([&] { route_input(queued); });
      return;
    case WM_TIMER:
      if (m.window == 0) {
        guarded([&] { if (queued.task) queued.task->Execute(); });
        return;
      }
      timer_ticked(m.window, static_cast<unsigned>(m.wParam));
      break;
    default:
      break;
  }
  guarded([&] { dispatch_to_window(m); });
}

}  // namespace ui::detail

namespace ui {

using detail::input_devices;
using detail::window_impl;

std::int16_t GetKeyState(unsigned vk) {
  const std::uint8_t k = input_devices().key_state[vk & 0xFF];
  return static_cast<std::int16_t>(((k & 0x80) != 0 ? 0x8000 : 0) | (k & 1));
}

bool SendInput(window_id window, unsigned message, WPARAM wParam, LPARAM lParam, gdi::point screen) {
  detail::queued_message queued;
  queued.message = {window, detail::raw_input_message, 0, 0, detail::clock_ms(), screen};
  queued.input = {message, wParam, lParam, window};
  return detail::post(std::move(queued));
}

gdi::point GetCursorPos() { return input_devices().cursor_pos; }

window_id GetCapture() { return input_devices().capture; }

void ReleaseCapture() {
  const window_id old = std::exchange(input_devices().capture, 0);
  if (Window* previous = FromId(old)) previous->SendMessage(WM_CAPTURECHANGED, 0);
}

window_id GetFocus() { return input_devices().focus; }

gdi::point ClientToScreen(window_id window, gdi::point client) {
  Window* w = FromId(window);
  if (w == nullptr) return client;
  const gdi::point origin = window_impl::of(*w).screen_origin();
  return {client.x + origin.x, client.y + origin.y};
}

gdi::point ScreenToClient(window_id window, gdi::point screen) {
  Window* w = FromId(window);
  if (w == nullptr) return screen;
  const gdi::point origin = window_impl::of(*w).screen_origin();
  return {screen.x - origin.x, screen.y - origin.y};
}

namespace {

// The deepest shown window at a point of `window`'s client area; later children lie on top.
Window* deepest(Window& window, gdi::point client) {
  const auto& children = window.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const window_impl& child = window_impl::of(**it);
    if (child.visible && child.rect.contains(client))
      return deepest(**it, {client.x - child.rect.left, client.y - child.rect.top});
  }
  return &window;
}

}  // namespace

window_id WindowFromPoint(gdi::point screen) {
  const std::vector<window_id>& tops = detail::top_level_windows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Window* top = FromId(*it);
    if (top == nullptr || !top->IsWindowVisible()) continue;
    // A tool-tip lets the pointer through to what lies below it.
    if (window_impl::of(*top).widget->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
    const gdi::rect r = window_impl::of(*top).rect;
    if (r.contains(screen)) return deepest(*top, {screen.x - r.left, screen.y - r.top})->id();
  }
  return 0;
}

}  // namespace ui
