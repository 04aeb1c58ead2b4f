#include "platform/ui/internal/key_table.h"

#include <Qt>

#include "platform/ui/input.h"

namespace ui::detail {
namespace {

struct key_entry {
  int qt_key;
  unsigned main_keyboard;
  unsigned keypad;  // 0: the same as on the main keyboard
};

constexpr key_entry keys[] = {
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

}  // namespace

unsigned virtual_key(int qt_key, bool keypad) {
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return static_cast<unsigned>('A' + (qt_key - Qt::Key_A));
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
    return keypad ? VK_NUMPAD0 + static_cast<unsigned>(qt_key - Qt::Key_0) : static_cast<unsigned>(qt_key);
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return VK_F1 + static_cast<unsigned>(qt_key - Qt::Key_F1);
  for (const key_entry& entry : keys)
    if (entry.qt_key == qt_key) return keypad && entry.keypad != 0 ? entry.keypad : entry.main_keyboard;
  return 0;
}

qt_key_press qt_key(unsigned vk) {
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
