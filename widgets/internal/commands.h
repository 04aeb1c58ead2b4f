#pragma once
// Commands of the framework's buttons: sent to the application's main window, and their state
// asked from the command's update handler through the tree's command target.
#include "platform/ui/command.h"
#include "widgets/control.h"

namespace MyFC {

// WM_COMMAND with the id, as the given source sends it; nothing when no main window exists.
void SendCommandToMainWindow(unsigned id, ui::CommandSource source);
// Runs the update route of `element` from the control's command target. Without a target, or
// without a handler for the command, the element is disabled.
void UpdateFromCommand(const Control& control, ui::CmdUI& element);

}  // namespace MyFC
