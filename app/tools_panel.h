#pragma once
// The tool panel bar's one panel, "Tools": a column of buttons for the view's tools, the mask
// import and export and undo and redo. The buttons send their commands to the main window, whose
// update handlers give them their enabled, radio and text state.
#include "app/panel.h"
#include "widgets/tool_bar.h"

class ToolsPanel final : public Panel {
 public:
  explicit ToolsPanel(MainFrame* owner);

  [[nodiscard]] gdi::size GetDefaultSize() const override;
  void Layout() override;
  [[nodiscard]] const MyFC::ToolBar& tool_bar() const { return tool_bar_; }

 private:
  MyFC::ToolBar tool_bar_{false};
};
