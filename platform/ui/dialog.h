#pragma once
// Dialogs as MFC's CDialog has them: laid out by a template (of a resource module, or built at run
// time), their items addressed by control id, their values moved in and out by data exchange.
// Modal dialogs run a nested loop; modeless ones live beside the program's windows. UI thread.
#include <memory>
#include <string>

#include "platform/ui/dialog_template.h"
#include "platform/ui/export.h"
#include "platform/ui/message.h"
#include "platform/ui/resource_module.h"

namespace ui {

namespace detail {
struct dialog_impl;
}

// Notification codes in the high word of a command: a button clicked, a choice changed.
inline constexpr unsigned BN_CLICKED = 0;
inline constexpr unsigned CBN_SELCHANGE = 1;

class DataExchange;

class TWUI_API Dialog {
 public:
  // The template is copied; a module without it leaves the dialog empty, which DoModal and
  // CreateModeless refuse (answering -1 and false).
  Dialog(const ResourceModule& module, unsigned template_id);
  explicit Dialog(DialogTemplate layout);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Shows the dialog centred over its owner (0: the main window), the owner disabled, and runs
  // a nested loop without idle processing until EndDialog; answers EndDialog's result.
  int DoModal(window_id owner = 0);
  // Creates the dialog hidden, in front of its owner; the loop that runs goes on serving it.
  bool CreateModeless(window_id owner = 0);
  // Ends a modal dialog with `result`; hides a modeless one, which stays until DestroyWindow.
  void EndDialog(int result);
  void DestroyWindow();

  // A window id of its own, so that boxes and dialogs can name it as their owner.
  [[nodiscard]] window_id id() const { return id_; }
  [[nodiscard]] bool exists() const;
  [[nodiscard]] unsigned template_id() const { return template_id_; }
  [[nodiscard]] const DialogTemplate& layout() const { return layout_; }
  void ShowWindow(bool show);
  [[nodiscard]] bool IsWindowVisible() const;
  // A shown dialog painted on the screen at once, items included: for a dialog shown while the
  // UI thread goes on working, not serving its loop. Waits up to a second for the window
  // system to show the frame.
  void UpdateWindow();
  void EnableWindow(bool enable);
  [[nodiscard]] bool IsWindowEnabled() const;
  // Over the owner's window, or the screen's middle without one.
  void CenterWindow();
  // The frame's rectangle on the screen, in pixels.
  [[nodiscard]] gdi::rect GetWindowRect() const;
  void SetWindowText(const std::string& caption);
  [[nodiscard]] std::string GetWindowText() const;

  // Items by control id; an id the dialog lacks changes nothing and reads as empty.
  [[nodiscard]] bool HasItem(unsigned id) const;
  void SetDlgItemText(unsigned id, const std::string& text);
  [[nodiscard]] std::string GetDlgItemText(unsigned id) const;
  void EnableItem(unsigned id, bool enable);
  [[nodiscard]] bool IsItemEnabled(unsigned id) const;
  void CheckDlgButton(unsigned id, bool checked);
  [[nodiscard]] bool IsDlgButtonChecked(unsigned id) const;
  // Progress bars, with 32-bit ranges.
  void SetProgressRange(unsigned id, int low, int high);
  void SetProgressPos(unsigned id, int position);
  [[nodiscard]] int GetProgressPos(unsigned id) const;
  // Choices: the words offered and the one chosen (-1: none).
  void AddChoice(unsigned id, const std::string& text);
  void SetChoice(unsigned id, int index);
  [[nodiscard]] int GetChoice(unsigned id) const;
  void FocusItem(unsigned id);
  // Presses the item as a click does (nothing when it is disabled), as Windows' BM_CLICK;
  // IDCANCEL without an item is Esc, any other id without one is handled as a click.
  void ClickItem(unsigned id);
  // The item with the keyboard focus; 0 when none has it.
  [[nodiscard]] unsigned FocusedItem() const;
  // The item's rectangle in the dialog's client area, in pixels.
  [[nodiscard]] gdi::rect ItemRect(unsigned id) const;

  // Moves the members into the items (`save` false) or out of them; false when an item's text
  // was refused (its warning shown and the item focused).
  bool UpdateData(bool save = true);

  // What the items send: a click, a changed edit, a changed choice. Esc and the close box send
  // IDCANCEL as a click. The default turns IDOK into OnOK and IDCANCEL into OnCancel.
  virtual void OnCommand(unsigned id, unsigned code);

 protected:
  // Once the items exist, before the dialog shows; the default moves the members in.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange& exchange);
  // The default takes the members out and ends the dialog with IDOK when that succeeds.
  virtual void OnOK();
  virtual void OnCancel();

 private:
  friend struct detail::dialog_impl;
  bool create(window_id owner, bool modal);
  void focus_first_item();
  DialogTemplate layout_;
  unsigned template_id_ = 0;
  bool empty_ = false;
  window_id id_ = 0;
  std::unique_ptr<detail::dialog_impl> impl_;
};

}  // namespace ui
