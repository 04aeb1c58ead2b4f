#include "app/view/workbench.h"

#include "platform/ui/input.h"

Workbench::~Workbench() {
  tool_ = nullptr;
  temporary_ = nullptr;
}

void Workbench::SetTool(Tool* tool) {
  if (tool == tool_) return;
  SetTemporaryTool(nullptr);
  if (tool_ != nullptr) tool_->Deactivate();
  tool_ = tool;
  if (tool_ != nullptr) tool_->Activate();
  RefreshCursor();
}

void Workbench::SetTemporaryTool(Tool* tool) {
  if (tool == temporary_) return;
  if (Tool* old = ReceivingTool()) old->HideFeedback();
  temporary_ = tool;
  if (Tool* now = ReceivingTool()) now->ShowFeedback();
  RefreshCursor();
}

void Workbench::RefreshCursor() {
  if (!exists() || !mouse_inside_) return;
  SendMessage(ui::WM_SETCURSOR, static_cast<ui::WPARAM>(id()), ui::MAKELPARAM(ui::HTCLIENT, ui::WM_MOUSEMOVE));
}

void Workbench::OnActivateView(bool activate) {
  if (Tool* tool = ReceivingTool()) tool->OnActivateView();
  ui::View::OnActivateView(activate);
}

void Workbench::OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) {
  if (Tool* tool = ReceivingTool()) tool->OnKeyDown(vk, repeat, flags);
}

void Workbench::OnKeyUp(unsigned vk, unsigned repeat, unsigned flags) {
  if (Tool* tool = ReceivingTool()) tool->OnKeyUp(vk, repeat, flags);
}

void Workbench::OnLButtonDown(unsigned flags, gdi::point p) {
  if (Tool* tool = ReceivingTool()) tool->OnLButtonDown(flags, p.x, p.y);
}

void Workbench::OnLButtonUp(unsigned flags, gdi::point p) {
  if (Tool* tool = ReceivingTool()) tool->OnLButtonUp(flags, p.x, p.y);
}

void Workbench::OnLButtonDblClk(unsigned flags, gdi::point p) {
  if (Tool* tool = ReceivingTool()) tool->OnLButtonDblClk(flags, p.x, p.y);
}

void Workbench::OnRButtonDown(unsigned flags, gdi::point p) {
  if (Tool* tool = ReceivingTool()) tool->OnRButtonDown(flags, p.x, p.y);
}

void Workbench::OnRButtonUp(unsigned flags, gdi::point p) {
  if (Tool* tool = ReceivingTool()) tool->OnRButtonUp(flags, p.x, p.y);
}

void Workbench::OnRButtonDblClk(unsigned flags, gdi::point p) {
  if (Tool* tool = ReceivingTool()) tool->OnRButtonDblClk(flags, p.x, p.y);
}

void Workbench::OnMouseMove(unsigned flags, gdi::point p) {
  if (!mouse_inside_) {
    mouse_inside_ = true;
    if (Tool* tool = ReceivingTool()) tool->OnMouseEnter(flags, p.x, p.y);
    TrackMouseLeave();
  }
  if (Tool* tool = ReceivingTool()) tool->OnMouseMove(flags, p.x, p.y);
}

void Workbench::OnMouseLeave() {
  if (Tool* tool = ReceivingTool()) tool->OnMouseLeave();
  mouse_inside_ = false;
}

bool Workbench::OnSetCursor(ui::Window* window, unsigned hit_test, unsigned message) {
  Tool* tool = ReceivingTool();
  if (hit_test == ui::HTCLIENT && tool != nullptr && tool->OnSetCursor(window, hit_test, message)) return true;
  return ui::View::OnSetCursor(window, hit_test, message);
}

void Workbench::OnSetFocus(ui::window_id old) {
  ui::View::OnSetFocus(old);
  if (Tool* tool = ReceivingTool()) tool->OnSetFocus();
}

void Workbench::OnKillFocus(ui::window_id next) {
  ui::View::OnKillFocus(next);
  if (Tool* tool = ReceivingTool()) tool->OnKillFocus();
}
