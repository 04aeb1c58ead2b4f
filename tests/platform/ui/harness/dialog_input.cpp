#include "tests/platform/ui/harness/dialog_input.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/ui/internal/dialog_impl.h"

namespace ui::test {
namespace {

void key(Dialog& dialog, int qt_key) {
  detail::dialog_impl* impl = detail::dialog_impl::of(dialog);
  if (impl == nullptr || impl->frame.isNull()) return;
  QWidget* target = impl->frame->focusWidget() != nullptr ? impl->frame->focusWidget() : impl->frame.data();
  QKeyEvent press(QEvent::KeyPress, qt_key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

}  // namespace

void PressItem(Dialog& dialog, unsigned id) { dialog.ClickItem(id); }

void PressEscape(Dialog& dialog) { key(dialog, Qt::Key_Escape); }

void PressEnter(Dialog& dialog) { key(dialog, Qt::Key_Return); }

void PressCloseBox(Dialog& dialog) {
  detail::dialog_impl* impl = detail::dialog_impl::of(dialog);
  if (impl != nullptr && !impl->frame.isNull()) impl->frame->close();
}

}  // namespace ui::test
