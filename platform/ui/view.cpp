#include "platform/ui/view.h"

namespace ui {

bool View::OnCmdMsg(CommandRequest& request) {
  if (CommandTarget* tool = GetCommandTool(); tool != nullptr && tool->OnCmdMsg(request)) return true;
  return CommandTarget::OnCmdMsg(request);
}

}  // namespace ui
