#include "platform/ui/view.h"

#include "platform/ui/frame_window.h"

namespace ui {

bool View::OnCmdMsg(CommandRequest& request) {
  if (CommandTarget* tool = GetCommandTool(); tool != nullptr && tool->OnCmdMsg(request)) return true;
  return CommandTarget::OnCmdMsg(request);
}

LRESULT View::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY)
    for (Window* w = GetParent(); w != nullptr; w = w->GetParent())
      if (auto* frame = dynamic_cast<FrameWindow*>(w); frame != nullptr && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr);
  return ChildWindow::WindowProc(message, wParam, lParam);
}

}  // namespace ui
