#pragma once
// The state of keys, pointer, capture and focus as the message being dispatched sees it.
#include <cstdint>

#include "platform/gdi/types.h"
#include "platform/ui/export.h"
#include "platform/ui/message.h"

namespace ui {

// Virtual-key codes the program names.
inline constexpr unsigned VK_LBUTTON = 0x01;
inline constexpr unsigned VK_RBUTTON = 0x02;
inline constexpr unsigned VK_MBUTTON = 0x04;
inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_TAB = 0x09;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_SHIFT = 0x10;
inline constexpr unsigned VK_CONTROL = 0x11;
inline constexpr unsigned VK_MENU = 0x12;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_PRIOR = 0x21;
inline constexpr unsigned VK_NEXT = 0x22;
inline constexpr unsigned VK_END = 0x23;
inline constexpr unsigned VK_HOME = 0x24;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DOWN = 0x28;
inline constexpr unsigned VK_INSERT = 0x2D;
inline constexpr unsigned VK_DELETE = 0x2E;
inline constexpr unsigned VK_NUMPAD0 = 0x60;
inline constexpr unsigned VK_MULTIPLY = 0x6A;
inline constexpr unsigned VK_ADD = 0x6B;
inline constexpr unsigned VK_SUBTRACT = 0x6D;
inline constexpr unsigned VK_DECIMAL = 0x6E;
inline constexpr unsigned VK_DIVIDE = 0x6F;
inline constexpr unsigned VK_F1 = 0x70;
inline constexpr unsigned VK_OEM_PLUS = 0xBB;
inline constexpr unsigned VK_OEM_COMMA = 0xBC;
inline constexpr unsigned VK_OEM_MINUS = 0xBD;
inline constexpr unsigned VK_OEM_PERIOD = 0xBE;
inline constexpr unsigned VK_OEM_4 = 0xDB;  // [
inline constexpr unsigned VK_OEM_6 = 0xDD;  // ]

// The high bit (0x8000 of the answer) while down, the low bit toggling with each press.
TWUI_API std::int16_t GetKeyState(unsigned vk);
TWUI_API gdi::point GetCursorPos();
// The deepest window under a screen point, or 0.
TWUI_API window_id WindowFromPoint(gdi::point screen);
TWUI_API window_id GetCapture();
TWUI_API void ReleaseCapture();
TWUI_API window_id GetFocus();
// Input as the keyboard and the mouse give it, queued to be routed as theirs is (to the capture or
// the focus, with the keys' state and double clicks), as Windows' SendInput: `window` is where the
// display delivered it, `screen` where the pointer stood. Any thread; false when the window is gone.
TWUI_API bool SendInput(window_id window, unsigned message, WPARAM wParam, LPARAM lParam, gdi::point screen);
TWUI_API gdi::point ClientToScreen(window_id window, gdi::point client);
TWUI_API gdi::point ScreenToClient(window_id window, gdi::point screen);

}  // namespace ui
