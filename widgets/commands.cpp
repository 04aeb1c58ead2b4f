#include "widgets/internal/commands.h"

#include "platform/ui/application.h"
#include "platform/ui/window.h"

namespace MyFC {

void SendCommandToMainWindow(unsigned id, ui::CommandSource source) {
  if (ui::Window* main = ui::FromId(ui::MainWindowId())) main->SendMessage(ui::WM_COMMAND, ui::command_wparam(id, source));
}

void UpdateFromCommand(const Control& control, ui::CmdUI& element) {
  if (ui::CommandTarget* target = control.GetCommandTarget())
    element.DoUpdate(*target, true);
  else
    element.Enable(false);
}

}  // namespace MyFC
