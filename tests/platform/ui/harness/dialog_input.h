#pragma once
// The test harness's hands on a dialog: what the user does to its items and its frame.
#include "platform/ui/dialog.h"

namespace ui::test {

// Clicks the button or check box (nothing when it is disabled); an id without an item is sent
// as a click, IDCANCEL as Esc.
void PressItem(Dialog& dialog, unsigned id);
// Escape and Enter to the dialog, and its close box.
void PressEscape(Dialog& dialog);
void PressEnter(Dialog& dialog);
void PressCloseBox(Dialog& dialog);
// Keys as PressKey and ReleaseKey (test.h) give them, into the dialog's item with the focus (its
// frame when none has it).
void PressKey(Dialog& dialog, unsigned vk, unsigned flags = 0);
void ReleaseKey(Dialog& dialog, unsigned vk, unsigned flags = 0);

}  // namespace ui::test
