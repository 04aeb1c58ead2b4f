#pragma once
// A native single-line edit (Qt's line edit) as a child window. Its keys travel as the window's
// key messages like every other key, so that PreTranslateMessage sees Enter and Escape first;
// only what reaches the window's default handling is typed into the edit.
#include <memory>
#include <string>

#include "platform/gdi/objects.h"
#include "platform/ui/export.h"
#include "platform/ui/window.h"

namespace ui {

// The notification code of an edit's changed text, in the high word of WM_COMMAND's wParam
// sent to its parent (the edit's window id in lParam).
inline constexpr unsigned EN_CHANGE = 0x0300;

class TWUI_API EditControl : public ChildWindow {
 public:
  EditControl();
  ~EditControl() override;

  bool Create(Window& parent, const gdi::rect& where, unsigned control_id);
  void SetText(const std::string& text);
  [[nodiscard]] std::string GetText() const;
  // Selects from `start` to `end` (characters); -1 as end: to the end of the text.
  void SetSel(int start, int end);
  [[nodiscard]] std::string GetSelectedText() const;
  void SetFont(const gdi::font& font);
  [[nodiscard]] unsigned control_id() const { return control_id_; }

  LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnSize(unsigned type, int cx, int cy) override;

 private:
  struct native;
  unsigned control_id_ = 0;
  std::unique_ptr<native> native_;
};

// True for a window that is a native edit: the keys typed there are the edit's.
TWUI_API bool IsEditControl(window_id window);

}  // namespace ui
