#pragma once
// What stands for the system in tests: the clipboard, other processes' windows on the desktop,
// and what the help window shows.
#include <string>
#include <vector>

#include "platform/ui/environment.h"

namespace ui::test {

using ClipboardStep = ui::ClipboardStep;

// The next call of that step fails.
void FailClipboard(ClipboardStep step);
[[nodiscard]] bool ClipboardIsOpen();
// The text on the clipboard: an in-process store, or Qt's clipboard when the test asks for it.
[[nodiscard]] std::string ClipboardText();
void UseRealClipboard(bool real);

// On the offscreen platform, the windows of other processes, the topmost first, below the
// program's own; SetForegroundWindow moves one to the top, or fails with `refusal` when not 0.
void SetOtherWindows(std::vector<std::string> titles, int refusal = 0);

// What the help window shows: the page's address (with the topic), its title and its text as
// read on the screen; empty without a window.
[[nodiscard]] std::string HelpWindowSource();
[[nodiscard]] std::string HelpWindowTitle();
[[nodiscard]] std::string HelpWindowText();
// True while the help window is there and shown.
[[nodiscard]] bool HelpWindowShown();

}  // namespace ui::test
