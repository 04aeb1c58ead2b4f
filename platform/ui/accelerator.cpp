#include "platform/ui/accelerator.h"

#include "platform/ui/command.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

unsigned held_modifiers() {
  unsigned flags = 0;
  if (GetKeyState(VK_SHIFT) < 0) flags |= FSHIFT;
  if (GetKeyState(VK_CONTROL) < 0) flags |= FCONTROL;
  if (GetKeyState(VK_MENU) < 0) flags |= FALT;
  return flags;
}

}  // namespace

bool TranslateAccelerator(Window& window, const AcceleratorTable& table, const Message& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  const unsigned modifiers = held_modifiers();
  for (const Accelerator& entry : table) {
    if (entry.key != message.wParam || (entry.flags & (FSHIFT | FCONTROL | FALT)) != modifiers) continue;
    window.SendMessage(WM_COMMAND, command_wparam(entry.command, CommandSource::accelerator));
    return true;
  }
  return false;
}

}  // namespace ui
