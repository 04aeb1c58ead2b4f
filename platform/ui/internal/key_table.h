#pragma once
// Inside the layer: Windows virtual-key codes of Qt's keys, from one table.
#include "platform/ui/export.h"

namespace ui::detail {

// 0 for a key the program has no code for. `keypad`: the key came from the numeric keypad,
// whose digits and operators have codes of their own.
unsigned virtual_key(int qt_key, bool keypad);

// The other way, for keys given as a user types them: the Qt key of the code (0 for none), and
// whether it comes from the keypad.
struct qt_key_press {
  int key = 0;
  bool keypad = false;
};
TWUI_API qt_key_press qt_key(unsigned vk);

}  // namespace ui::detail
