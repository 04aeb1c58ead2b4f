#pragma once
// The test harness's hands on a dialog: what the user does to its items and its frame.
#include "platform/ui/dialog.h"
#include "platform/ui/export.h"

namespace ui::test {

// Clicks the button or check box (nothing when it is disabled); an id without an item is sent
// as a click, IDCANCEL as Esc.
TWUI_API void PressItem(Dialog& dialog, unsigned id);
// Escape and Enter to the dialog, and its close box.
TWUI_API void PressEscape(Dialog& dialog);
TWUI_API void PressEnter(Dialog& dialog);
TWUI_API void PressCloseBox(Dialog& dialog);

}  // namespace ui::test
