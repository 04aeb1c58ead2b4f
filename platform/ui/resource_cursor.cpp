#include "platform/ui/resource_cursor.h"

#include <QPixmap>

#include <optional>
#include <utility>

#include "platform/ui/internal/picture_image.h"
#include "platform/ui/internal/resource_cursor_qt.h"
#include "platform/ui/internal/ui_state.h"

namespace ui {
namespace {

std::optional<Picture>& current() {
  static std::optional<Picture> picture;
  return picture;
}

}  // namespace

namespace detail {

QCursor resource_qcursor() {
  if (!current()) return QCursor(Qt::ArrowCursor);
  return QCursor(QPixmap::fromImage(picture_image(*current())), current()->hot_spot.x, current()->hot_spot.y);
}

}  // namespace detail

Cursor SetResourceCursor(const Picture& cursor) {
  current() = cursor;
  const Cursor old = detail::exchange_cursor(Cursor::resource);
  detail::apply_cursor();
  return old;
}

const Picture* GetResourceCursor() { return current() ? &*current() : nullptr; }

}  // namespace ui
