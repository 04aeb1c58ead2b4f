#include "platform/ui/desktop.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cerrno>

#include "platform/ui/internal/desktop_script.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"
#include "platform/ui/internal/x11_desktop.h"

namespace ui {
namespace {

using detail::desktop_script;

bool on_x11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
bool scripted() { return detail::state().test_mode && QGuiApplication::platformName() == QLatin1String("offscreen"); }

QWidget* widget_of(window_id id) {
  Window* w = FromId(id);
  return w != nullptr ? detail::window_impl::of(*w).widget : nullptr;
}

// The program's shown top-level windows, the last made first.
std::vector<TopLevelWindow> own_top_levels() {
  std::vector<TopLevelWindow> own;
  for (auto id = detail::state().top_levels.rbegin(); id != detail::state().top_levels.rend(); ++id) {
    Window* w = FromId(*id);
    if (w != nullptr && w->IsWindowVisible()) own.push_back({*id, 0, w->GetWindowText()});
  }
  return own;
}

// The X server's windows, the program's own among them named as such.
std::vector<TopLevelWindow> x11_windows() {
  std::vector<TopLevelWindow> found;
  for (const detail::x11_window& x : detail::x11_top_levels()) {
    TopLevelWindow entry{0, x.id, x.title};
    for (const window_id own : detail::state().top_levels) {
      const QWidget* widget = widget_of(own);
      if (widget != nullptr && widget->internalWinId() == x.id) entry = {own, 0, FromId(own)->GetWindowText()};
    }
    found.push_back(entry);
  }
  return found;
}

bool fail(int code) {
  errno = code;
  return false;
}

bool bring_scripted_forward(std::uint32_t native) {
  auto& others = desktop_script().others;
  const auto found = std::find_if(others.begin(), others.end(), [native](const TopLevelWindow& w) { return w.native == native; });
  if (found == others.end()) return fail(ENOENT);
  if (desktop_script().refusal != 0) return fail(desktop_script().refusal);
  std::rotate(others.begin(), found, found + 1);
  return true;
}

}  // namespace

std::vector<TopLevelWindow> EnumTopLevelWindows() {
  if (on_x11()) return x11_windows();
  std::vector<TopLevelWindow> windows = own_top_levels();
  if (scripted()) windows.insert(windows.end(), desktop_script().others.begin(), desktop_script().others.end());
  return windows;
}

std::optional<TopLevelWindow> FindTopLevel(const std::function<bool(const std::string&)>& title_matches) {
  for (TopLevelWindow& w : EnumTopLevelWindows())
    if (title_matches(w.title)) return std::move(w);
  return std::nullopt;
}

bool SetForegroundWindow(const TopLevelWindow& window) {
  if (window.own != 0) {
    QWidget* widget = widget_of(window.own);
    if (widget == nullptr) return fail(ENOENT);
    widget->raise();
    widget->activateWindow();
    return true;
  }
  if (scripted()) return bring_scripted_forward(window.native);
  if (!on_x11()) return fail(ENOTSUP);  // Wayland lets no client raise another's window
  const int refused = detail::x11_activate(window.native);
  return refused == 0 || fail(refused);
}

}  // namespace ui

namespace ui::detail {

scripted_desktop& desktop_script() {
  static scripted_desktop instance;
  return instance;
}

}  // namespace ui::detail
