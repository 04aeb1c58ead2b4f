#include "tests/platform/ui/harness/dialog_input.h"

#include <QApplication>
#include <QKeyEvent>

#include <string>

#include "platform/ui/application.h"
#include "platform/ui/internal/dialog_impl.h"
#include "tests/platform/ui/harness/parts.h"
#include "tests/platform/ui/harness/test.h"

namespace ui::test {
namespace {

// Where the user's keys for the dialog arrive: its item with the focus, else its frame.
QWidget* key_target(Dialog& dialog) {
  detail::dialog_impl* impl = detail::dialog_impl::of(dialog);
  if (impl == nullptr || impl->frame.isNull()) return nullptr;
  return impl->frame->focusWidget() != nullptr ? impl->frame->focusWidget() : impl->frame.data();
}

void key(Dialog& dialog, int qt_key) {
  if (QWidget* target = key_target(dialog)) {
    QKeyEvent press(QEvent::KeyPress, qt_key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
}

void key_to_dialog(Dialog& dialog, unsigned vk, unsigned flags, harness::key_action action) {
  if (!harness::key_to(key_target(dialog), vk, flags, action))
    harness::report_failure("no key " + std::to_string(vk) + " for dialog \"" + dialog.GetWindowText() + "\"");
  else if (!InsideMessageLoop())
    Flush();
}

}  // namespace

void PressItem(Dialog& dialog, unsigned id) { dialog.ClickItem(id); }

void PressEscape(Dialog& dialog) { key(dialog, Qt::Key_Escape); }

void PressEnter(Dialog& dialog) { key(dialog, Qt::Key_Return); }

void PressKey(Dialog& dialog, unsigned vk, unsigned flags) { key_to_dialog(dialog, vk, flags, harness::key_action::click); }

void ReleaseKey(Dialog& dialog, unsigned vk, unsigned flags) {
  key_to_dialog(dialog, vk, flags, harness::key_action::release);
}

void PressCloseBox(Dialog& dialog) {
  detail::dialog_impl* impl = detail::dialog_impl::of(dialog);
  if (impl != nullptr && !impl->frame.isNull()) impl->frame->close();
}

}  // namespace ui::test
