#pragma once
// Inside the layer: Windows virtual-key codes of Qt's keys, from one table, and the other way.
// Inline, so that the layer's test harness types keys with the same table.
#include <Qt>

#include "platform/ui/input.h"

namespace ui::detail {

struct key_entry {
  int qt_key;
  unsigned main_keyboard;
  unsigned keypad;  // 0: the same as on the main keyboard
};

// Besides letters, digits and function keys.
inline constexpr key_entry keys[] = {
    {Qt::Key_Backspace, VK_BACK, 0},      {Qt::Key_Tab, VK_TAB, 0},          {Qt::Key_Return, VK_RETURN, 0},
    {Qt::Key_Enter, VK_RETURN, 0},        {Qt::Key_Shift, VK_SHIFT, 0},      {Qt::Key_Control, VK_CONTROL, 0},
    {Qt::Key_Alt, VK_MENU, 0},            {Qt::Key_Escape, VK_ESCAPE, 0},    {Qt::Key_Space, VK_SPACE, 0},
    {Qt::Key_PageUp, VK_PRIOR, 0},        {Qt::Key_PageDown, VK_NEXT, 0},    {Qt::Key_End, VK_END, 0},
    {Qt::Key_Home, VK_HOME, 0},           {Qt::Key_Left, VK_LEFT, 0},        {Qt::Key_Up, VK_UP, 0},
    {Qt::Key_Right, VK_RIGHT, 0},         {Qt::Key_Down, VK_DOWN, 0},        {Qt::Key_Insert, VK_INSERT, 0},
    {Qt::Key_Delete, VK_DELETE, 0},       {Qt::Key_Plus, VK_OEM_PLUS, VK_ADD}, {Qt::Key_Equal, VK_OEM_PLUS, 0},
    {Qt::Key_Minus, VK_OEM_MINUS, VK_SUBTRACT}, {Qt::Key_Asterisk, 0, VK_MULTIPLY},
    {Qt::Key_Slash, 0, VK_DIVIDE},        {Qt::Key_Period, VK_OEM_PERIOD, VK_DECIMAL},
    {Qt::Key_Comma, VK_OEM_COMMA, 0},     {Qt::Key_BracketLeft, VK_OEM_4, 0}, {Qt::Key_BracketRight, VK_OEM_6, 0},
};

// 0 for a key the program has no code for. `keypad`: the key came from the numeric keypad,
// whose digits and operators have codes of their own.
unsigned virtual_key(int qt_key, bool keypad);

// The other way, for keys given as a user types them: the Qt key of the code (0 for none), and
// whether it comes from the keypad.
struct qt_key_press {
  int key = 0;
  bool keypad = false;
};

inline qt_key_press qt_key(unsigned vk) {
  if (vk >= 'A' && vk <= 'Z') return {Qt::Key_A + static_cast<int>(vk - 'A'), false};
  if (vk >= '0' && vk <= '9') return {Qt::Key_0 + static_cast<int>(vk - '0'), false};
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return {Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0), true};
  if (vk >= VK_F1 && vk < VK_F1 + 24) return {Qt::Key_F1 + static_cast<int>(vk - VK_F1), false};
  for (const key_entry& entry : keys) {
    if (entry.main_keyboard == vk) return {entry.qt_key, false};
    if (entry.keypad == vk) return {entry.qt_key, true};
  }
  return {};
}

}  // namespace ui::detail
