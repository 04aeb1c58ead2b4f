#pragma once
// A frame window as MFC's CFrameWnd: a top-level window with a menu, an accelerator table, a
// status bar for prompts and an active view. Commands sent to it go to the active view (and its
// tool), then to its own handlers, then to the application's.
#include <memory>
#include <string>

#include "platform/ui/accelerator.h"
#include "platform/ui/command.h"
#include "platform/ui/export.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"

namespace ui {

class ResourceModule;
class StatusBar;
class View;

// Strings of the frame: the application's title and the status bar's idle text.
inline constexpr unsigned AFX_IDS_APP_TITLE = 57344;
inline constexpr unsigned AFX_IDS_IDLEMESSAGE = 57345;
// The status bar's command, which shows and hides it.
inline constexpr unsigned ID_VIEW_STATUS_BAR = 59393;
// The id a frame's first view is created with.
inline constexpr unsigned AFX_IDW_PANE_FIRST = 0xE900;
// Sent at idle time to the main window and every window inside it.
inline constexpr unsigned WM_IDLEUPDATECMDUI = 0x0363;

class TWUI_API FrameWindow : public Window, public CommandTarget {
 public:
  FrameWindow();
  ~FrameWindow() override;

  // Creates the window from the resources of `id`: its menu, its accelerator table and icon;
  // the title is the string AFX_IDS_APP_TITLE. False when creation fails.
  bool LoadFrame(unsigned id, const ResourceModule& resources, const gdi::rect& where = {0, 0, 640, 480});
  void ShowMaximized();
  [[nodiscard]] bool IsMaximized() const { return maximized_; }

  // Places the status bar along the bottom and the active view over the rest.
  virtual void RecalcLayout(bool notify = true);
  // The prompt of a command: its string up to "\n", or empty.
  virtual void GetMessageString(unsigned id, std::string& text) const;

  [[nodiscard]] Menu* GetMenu() const { return menu_.get(); }
  [[nodiscard]] const std::shared_ptr<Menu>& shared_menu() const { return menu_; }
  void SetMenu(std::shared_ptr<Menu> menu);
  [[nodiscard]] const AcceleratorTable* accelerators() const { return accelerators_; }
  [[nodiscard]] const ResourceModule* resources() const { return resources_; }

  [[nodiscard]] View* GetActiveView() const { return active_view_; }
  void SetActiveView(View* view);
  [[nodiscard]] StatusBar* GetStatusBar() const { return status_bar_; }
  void AttachStatusBar(StatusBar* bar) { status_bar_ = bar; }
  void SetMessageText(const std::string& text);

  // Updates the items of a popup about to open, in order, through this frame's route.
  void UpdateMenuPopup(Menu& popup);
  // A menu item is highlighted (0: none, or a popup), or the menu closed.
  void OnMenuSelect(unsigned id);
  void OnMenuClosed();
  [[nodiscard]] bool menu_open() const { return menu_open_; }

  bool OnCmdMsg(CommandRequest& request) override;
  bool PreTranslateMessage(Message& message) override;
  LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnSize(unsigned type, int cx, int cy) override;

 private:
  void OnIdleUpdate();
  [[nodiscard]] std::string idle_text() const;
  std::shared_ptr<Menu> menu_;
  const AcceleratorTable* accelerators_ = nullptr;
  const ResourceModule* resources_ = nullptr;
  View* active_view_ = nullptr;
  StatusBar* status_bar_ = nullptr;
  bool maximized_ = false;
  bool menu_open_ = false;
};

// Test seam: the user opens the popups along `path` (positions, from the menu bar down) and
// clicks the item at its end. False when an item on the way is missing or disabled.
TWUI_API bool ChooseMenuItem(FrameWindow& frame, const std::vector<int>& path);

}  // namespace ui
