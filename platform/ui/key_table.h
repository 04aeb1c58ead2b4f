#pragma once
// Inside the layer: Windows virtual-key codes of Qt's keys, from one table.
namespace ui::detail {

// 0 for a key the program has no code for. `keypad`: the key came from the numeric keypad,
// whose digits and operators have codes of their own.
unsigned virtual_key(int qt_key, bool keypad);

}  // namespace ui::detail
