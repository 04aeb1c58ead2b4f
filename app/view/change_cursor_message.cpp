#include "app/view/change_cursor_message.h"

#include "app/main_frame.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"

// The window under the pointer is asked for its cursor again at once: the pointer need not move
// for the hourglass to come or go.
void ChangeCursorMessage::Execute() {
  auto* frame = dynamic_cast<MainFrame*>(ui::FromId(ui::MainWindowId()));
  if (frame == nullptr) return;
  frame->SetBusyCursor(busy_);
  const ui::window_id under = ui::WindowFromPoint(ui::GetCursorPos());
  if (ui::Window* window = ui::FromId(under))
    window->SendMessage(ui::WM_SETCURSOR, under, ui::MAKELPARAM(ui::HTCLIENT, 0));
}
