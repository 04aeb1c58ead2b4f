#include "platform/ui/cursor.h"

#include <QApplication>
#include <QCursor>

#include "platform/ui/internal/qt_host.h"
#include "platform/ui/internal/resource_cursor_qt.h"
#include "platform/ui/internal/ui_state.h"

namespace ui {
namespace detail {
namespace {

Qt::CursorShape shape(Cursor cursor) {
  switch (cursor) {
    case Cursor::ibeam: return Qt::IBeamCursor;
    case Cursor::wait: return Qt::WaitCursor;
    case Cursor::cross: return Qt::CrossCursor;
    case Cursor::up_arrow: return Qt::UpArrowCursor;
    case Cursor::size_we: return Qt::SizeHorCursor;
    case Cursor::size_ns: return Qt::SizeVerCursor;
    case Cursor::size_all: return Qt::SizeAllCursor;
    case Cursor::size_nwse: return Qt::SizeFDiagCursor;
    case Cursor::no: return Qt::ForbiddenCursor;
    case Cursor::hand: return Qt::PointingHandCursor;
    case Cursor::app_starting: return Qt::BusyCursor;
    case Cursor::arrow: case Cursor::resource: break;
  }
  return Qt::ArrowCursor;
}

struct cursor_state {
  Cursor chosen = Cursor::arrow;
  int wait_cursors = 0;
};

cursor_state& cursors() {
  static cursor_state instance;
  return instance;
}

}  // namespace

Cursor exchange_cursor(Cursor cursor) { return std::exchange(cursors().chosen, cursor); }

// The shown cursor is an override over every window of the program, so that the program's own
// choice wins over anything Qt would pick.
void apply_cursor() {
  if (!qt_started()) return;
  const Cursor shown = GetCursor();
  const QCursor cursor = shown == Cursor::resource ? resource_qcursor() : QCursor(shape(shown));
  if (QApplication::overrideCursor() != nullptr)
    QApplication::changeOverrideCursor(cursor);
  else
    QApplication::setOverrideCursor(cursor);
}

}  // namespace detail

Cursor SetCursor(Cursor cursor) {
  const Cursor old = detail::exchange_cursor(cursor);
  if (old != cursor) detail::apply_cursor();
  return old;
}

Cursor GetCursor() { return detail::cursors().wait_cursors > 0 ? Cursor::wait : detail::cursors().chosen; }

WaitCursor::WaitCursor() {
  ++detail::cursors().wait_cursors;
  detail::apply_cursor();
}

WaitCursor::~WaitCursor() {
  --detail::cursors().wait_cursors;
  detail::apply_cursor();
}

}  // namespace ui
