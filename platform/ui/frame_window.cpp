#include "platform/ui/frame_window.h"

#include <utility>

#include "platform/ui/application.h"
#include "platform/ui/internal/menu_view.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/view.h"

namespace ui {
namespace {

// An item of a popup being updated. A popup item stands for its first item's command, whose
// update may run for its side effects; the popup item itself is never changed that way.
class menu_item_ui final : public CmdUI {
 public:
  menu_item_ui(unsigned id, Menu& menu, int position, bool popup)
      : CmdUI(id), menu_(menu), position_(position), popup_(popup) {}
  void Enable(bool on) override {
    CmdUI::Enable(on);
    if (!popup_) menu_.EnableMenuItem(position_, on ? MF_ENABLED : MF_GRAYED | MF_DISABLED);
  }
  void SetCheck(int check) override {
    CmdUI::SetCheck(check);
    if (!popup_) menu_.CheckMenuItem(position_, check != 0);
  }
  void SetRadio(bool on) override {
    CmdUI::SetRadio(on);
    if (popup_) return;
    menu_.SetRadioCheck(position_, true);
    menu_.CheckMenuItem(position_, on);
  }
  void SetText(const std::string& text) override {
    CmdUI::SetText(text);
    if (!popup_) menu_.SetMenuItemText(position_, text);
  }
  [[nodiscard]] bool IsMenuItem() const override { return true; }

 private:
  Menu& menu_;
  int position_;
  bool popup_;
};

}  // namespace

FrameWindow::FrameWindow() : CommandTarget(TargetKind::frame) {
  commands().On(ID_VIEW_STATUS_BAR, [this] {
    if (status_bar_ == nullptr) return;
    status_bar_->ShowWindow(!status_bar_->IsWindowVisible());
    RecalcLayout();
  });
  commands().OnUpdate(ID_VIEW_STATUS_BAR, [this](CmdUI& ui) {
    ui.Enable(status_bar_ != nullptr);
    ui.SetCheck(status_bar_ != nullptr && status_bar_->IsWindowVisible() ? 1 : 0);
  });
}

FrameWindow::~FrameWindow() {
  if (exists()) DestroyWindow();
}

bool FrameWindow::LoadFrame(unsigned id, const ResourceModule& resources, const gdi::rect& where) {
  resources_ = &resources;
  accelerators_ = resources.LoadAccelerators(id);
  if (!Create(nullptr, where, {CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW}, resources.LoadString(AFX_IDS_APP_TITLE).value_or("")))
    return false;
  if (auto menu = resources.LoadMenu(id)) SetMenu(std::move(menu));
  if (const Picture* icon = resources.LoadIcon(id)) detail::set_window_icon(*this, *icon);
  return true;
}

void FrameWindow::ShowMaximized() {
  maximized_ = true;
  detail::show_maximized(*this);
}

void FrameWindow::SetMenu(std::shared_ptr<Menu> menu) {
  menu_ = std::move(menu);
  detail::attach_menu_view(*this);
  // Children made before the bar keep their place in the client area, which now starts below it.
  for (Window* child : children()) child->MoveWindow(child->GetWindowRect(), false);
}

void FrameWindow::SetActiveView(View* view) {
  if (view == active_view_) return;
  View* old = std::exchange(active_view_, view);
  if (old != nullptr) old->OnActivateView(false);
  if (view != nullptr) view->OnActivateView(true);
}

void FrameWindow::RecalcLayout(bool) {
  gdi::rect rest = GetClientRect();
  if (status_bar_ != nullptr && status_bar_->IsWindowVisible()) {
    const int h = status_bar_->height();
    status_bar_->MoveWindow({rest.left, rest.bottom - h, rest.right, rest.bottom});
    rest.bottom -= h;
  }
  if (active_view_ != nullptr) active_view_->MoveWindow(rest);
}

void FrameWindow::OnSize(unsigned, int, int) { RecalcLayout(); }

void FrameWindow::GetMessageString(unsigned id, std::string& text) const {
  text.clear();
  if (resources_ == nullptr) return;
  const std::string found = resources_->LoadString(id).value_or("");
  text = found.substr(0, found.find('\n'));
}

void FrameWindow::SetMessageText(const std::string& text) {
  if (status_bar_ != nullptr) status_bar_->SetPaneText(0, text);
}

std::string FrameWindow::idle_text() const {
  return resources_ != nullptr ? resources_->LoadString(AFX_IDS_IDLEMESSAGE).value_or("") : std::string();
}

bool FrameWindow::OnCmdMsg(CommandRequest& request) {
  if (active_view_ != nullptr && active_view_->OnCmdMsg(request)) return true;
  if (CommandTarget::OnCmdMsg(request)) return true;
  Application* app = GetApp();
  return app != nullptr && app->OnCmdMsg(request);
}

// As MFC's frame: items are updated in order and the count read again after each, since an
// update handler may rebuild the popup it stands in.
void FrameWindow::UpdateMenuPopup(Menu& popup) {
  int count = popup.GetMenuItemCount();
  for (int position = 0; position < count; ++position) {
    int id = popup.GetMenuItemID(position);
    if (id == 0) continue;
    const bool is_popup = id == -1;
    if (is_popup) {
      Menu* sub = popup.GetSubMenu(position);
      id = sub != nullptr ? sub->GetMenuItemID(0) : 0;
      if (id <= 0) continue;
    }
    menu_item_ui ui(static_cast<unsigned>(id), popup, position, is_popup);
    ui.DoUpdate(*this, !is_popup);
    const int now = popup.GetMenuItemCount();
    if (now < count) {
      position -= count - now;
      while (position >= 0 && position < now && popup.GetMenuItemID(position) == id) ++position;
    }
    count = now;
  }
}

void FrameWindow::OnMenuSelect(unsigned id) {
  menu_open_ = true;
  std::string prompt;
  if (id != 0) GetMessageString(id, prompt);
  SetMessageText(prompt);
}

void FrameWindow::OnMenuClosed() {
  menu_open_ = false;
  SetMessageText(idle_text());
}

void FrameWindow::OnIdleUpdate() {
  detail::refresh_menu_bar(*this);
  if (!menu_open_) SetMessageText(idle_text());
}

bool FrameWindow::PreTranslateMessage(Message& message) {
  return accelerators_ != nullptr && IsWindowEnabled() && TranslateAccelerator(*this, *accelerators_, message);
}

LRESULT FrameWindow::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && lParam == 0) {
    const auto id = static_cast<unsigned>(wParam & 0xFFFF);
    const auto source = static_cast<CommandSource>((wParam >> 16) & 0xFFFF);
    if (DispatchCommand(*this, id, source, this->id()) == CommandOutcome::unhandled) OnCommand(id);
    return 0;
  }
  if (message == WM_IDLEUPDATECMDUI) {
    OnIdleUpdate();
    return 0;
  }
  return Window::WindowProc(message, wParam, lParam);
}

bool ChooseMenuItem(FrameWindow& frame, const std::vector<int>& path) {
  Menu* menu = frame.GetMenu();
  bool chosen = false;
  unsigned id = 0;
  for (std::size_t step = 0; menu != nullptr && step < path.size(); ++step) {
    const Menu::Item* item = menu->item(path[step]);
    if (item == nullptr || (item->state & (MF_GRAYED | MF_DISABLED)) != 0 || item->separator) break;
    if (step + 1 == path.size()) {
      if (item->popup) break;
      id = item->id;
      frame.OnMenuSelect(id);
      chosen = true;
      break;
    }
    menu = item->popup.get();
    if (menu != nullptr) frame.UpdateMenuPopup(*menu);
  }
  frame.OnMenuClosed();
  if (chosen) PostMessage(frame.id(), WM_COMMAND, command_wparam(id, CommandSource::menu), 0);
  return chosen;
}

}  // namespace ui
