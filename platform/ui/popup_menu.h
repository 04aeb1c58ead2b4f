#pragma once
// A popup menu at a point of the screen, for a choice made there and then: the caller gets the
// chosen id and no command is sent.
#include "platform/ui/export.h"
#include "platform/ui/menu.h"

namespace ui {

class Window;

inline constexpr unsigned TPM_LEFTALIGN = 0x0000;
inline constexpr unsigned TPM_RIGHTALIGN = 0x0008;
inline constexpr unsigned TPM_NONOTIFY = 0x0080;
inline constexpr unsigned TPM_RETURNCMD = 0x0100;

// The id of the chosen item, 0 when the menu was dismissed. (x, y) is on the screen: the menu's
// top-left corner, or its top-right corner with TPM_RIGHTALIGN.
TWUI_API unsigned TrackPopupMenu(const Menu& menu, unsigned flags, int x, int y, Window* owner);

}  // namespace ui
