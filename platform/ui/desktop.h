#pragma once
// The top-level windows on the screen, the program's own and other processes', as far as the
// display lets a program see them: all of them under X11, only its own under Wayland.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/export.h"
#include "platform/ui/message.h"

namespace ui {

struct TopLevelWindow {
  window_id own = 0;          // one of the program's windows, else 0
  std::uint32_t native = 0;   // the X11 window of another process, else 0
  std::string title;
};

// The shown top-level windows, the topmost first.
TWUI_API std::vector<TopLevelWindow> EnumTopLevelWindows();
// The topmost whose title matches.
TWUI_API std::optional<TopLevelWindow> FindTopLevel(const std::function<bool(const std::string&)>& title_matches);
// Brings the window to the front and gives it the focus; false with errno set when the display
// refuses (ENOTSUP under Wayland for another process's window, ENOENT when it is gone).
TWUI_API bool SetForegroundWindow(const TopLevelWindow& window);

}  // namespace ui
