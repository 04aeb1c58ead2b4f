#include "platform/ui/internal/key_table.h"

namespace ui::detail {

unsigned virtual_key(int qt_key, bool keypad) {
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return static_cast<unsigned>('A' + (qt_key - Qt::Key_A));
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
    return keypad ? VK_NUMPAD0 + static_cast<unsigned>(qt_key - Qt::Key_0) : static_cast<unsigned>(qt_key);
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return VK_F1 + static_cast<unsigned>(qt_key - Qt::Key_F1);
  for (const key_entry& entry : keys)
    if (entry.qt_key == qt_key) return keypad && entry.keypad != 0 ? entry.keypad : entry.main_keyboard;
  return 0;
}

}  // namespace ui::detail
