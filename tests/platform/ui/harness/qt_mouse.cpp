#include "tests/platform/ui/harness/qt_mouse.h"

#include <QTest>
#include <QWidget>

#include <string>
#include <utility>

#include "platform/ui/input.h"
#include "tests/platform/ui/harness/parts.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"
#include "platform/ui/window.h"

namespace ui::test {

namespace {

// The widget under the client point among the window's top level, and the point in its
// coordinates; null when the window is gone.
std::pair<QWidget*, QPoint> qt_place(window_id window, gdi::point client) {
  Window* w = FromId(window);
  if (w == nullptr) {
    harness::report_failure("no window " + std::to_string(window) + " for the mouse");
    return {nullptr, {}};
  }
  const gdi::point screen = ClientToScreen(window, client);
  const QPoint global(screen.x, screen.y);
  QWidget* top = detail::window_impl::of(*w).widget->window();
  QWidget* widget = top->childAt(top->mapFromGlobal(global));
  if (widget == nullptr) widget = top;
  return {widget, widget->mapFromGlobal(global)};
}

}  // namespace

void QtDrag(window_id window, gdi::point from, gdi::point to) {
  const auto [widget, at] = qt_place(window, from);
  if (widget == nullptr) return;
  const QPoint end = at + QPoint(to.x - from.x, to.y - from.y);
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  QTest::mouseMove(widget, end);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, end);
}

void QtClick(window_id window, gdi::point at) {
  const auto [widget, local] = qt_place(window, at);
  if (widget != nullptr) QTest::mouseClick(widget, Qt::LeftButton, {}, local);
}

}  // namespace ui::test
