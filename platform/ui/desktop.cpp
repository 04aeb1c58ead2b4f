#include "platform/ui/desktop.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cerrno>

#include "platform/ui/internal/installed.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_registry.h"
#include "platform/ui/internal/window_widget.h"
#include "platform/ui/internal/x11_desktop.h"

namespace ui {
namespace {

bool on_x11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

QWidget* widget_of(window_id id) {
  Window* w = FromId(id);
  return w != nullptr ? detail::window_impl::of(*w).widget : nullptr;
}

// The program's shown top-level windows, the last made first.
std::vector<TopLevelWindow> own_top_levels() {
  std::vector<TopLevelWindow> own;
  const std::vector<window_id>& tops = detail::top_level_windows();
  for (auto id = tops.rbegin(); id != tops.rend(); ++id) {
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
    for (const window_id own : detail::top_level_windows()) {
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

// What the display shows: under X11 every window, else only the program's own, and no other
// process's window comes to the front (Wayland lets no client raise another's window).
class display final : public Desktop {
 public:
  std::vector<TopLevelWindow> Windows(std::vector<TopLevelWindow> own) override { return on_x11() ? x11_windows() : own; }

  bool Raise(std::uint32_t native) override {
    if (!on_x11()) return fail(ENOTSUP);
    const int refused = detail::x11_activate(native);
    return refused == 0 || fail(refused);
  }
};

}  // namespace

std::vector<TopLevelWindow> EnumTopLevelWindows() { return detail::desktop().Windows(own_top_levels()); }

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
  return detail::desktop().Raise(window.native);
}

}  // namespace ui

namespace ui::detail {

std::shared_ptr<Desktop> display_desktop() { return std::make_shared<display>(); }

}  // namespace ui::detail
