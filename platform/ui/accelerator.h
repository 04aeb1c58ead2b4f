#pragma once
// Accelerator tables: a virtual key with exact modifiers gives a command. The keypad's keys
// have codes of their own, so Ctrl++ on the keypad and on the main keyboard are two entries.
#include <vector>

#include "platform/ui/export.h"
#include "platform/ui/message.h"

namespace ui {

class Window;

inline constexpr unsigned FVIRTKEY = 0x01;
inline constexpr unsigned FSHIFT = 0x04;
inline constexpr unsigned FCONTROL = 0x08;
inline constexpr unsigned FALT = 0x10;

struct Accelerator {
  unsigned flags = FVIRTKEY;  // FVIRTKEY with FSHIFT, FCONTROL, FALT
  unsigned key = 0;           // virtual-key code
  unsigned command = 0;
};

using AcceleratorTable = std::vector<Accelerator>;

// A key down whose key and modifiers (as GetKeyState has them now) match an entry sends the
// entry's command to `window` as WM_COMMAND from an accelerator; answers whether one matched.
TWUI_API bool TranslateAccelerator(Window& window, const AcceleratorTable& table, const Message& message);

}  // namespace ui
