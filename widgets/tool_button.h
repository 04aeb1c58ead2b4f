#pragma once
// A button of a tool bar: its glyph (the bitmap and, as mask, the bitmap's name with "_MASK"),
// its command sent to the main window when clicked, and its enabled and pressed state and its
// tool-tip text from the command's update handler.
#include <string>
#include <string_view>

#include "platform/ui/command.h"
#include "widgets/command_button.h"

namespace MyFC {

class ToolButton : public CommandButton {
 public:
  ToolButton(unsigned command, std::string_view bitmap);

  void SetTip(const std::string& text) { tip_ = text; }
  [[nodiscard]] std::string GetToolTipText() const override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnUpdateUI() override;

 private:
  std::string tip_;
};

// The update of a tool button by its command's handler.
class ToolButtonCmdUI : public ui::CmdUI {
 public:
  explicit ToolButtonCmdUI(ToolButton& button) : CmdUI(button.GetCommand()), button_(button) {}
  void Enable(bool on = true) override;
  void SetCheck(int check = 1) override;
  void SetRadio(bool on = true) override;
  void SetText(const std::string& text) override;

 private:
  ToolButton& button_;
};

}  // namespace MyFC
