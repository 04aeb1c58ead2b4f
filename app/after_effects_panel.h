#pragma once
// The right bar's first panel: the After Effects commands as large tool buttons, centred below
// the caption. The buttons send the commands the After Effects menu sends, and the commands'
// update handlers enable them and give them their tool tips.
#include "app/panel.h"
#include "widgets/tool_bar.h"

class AfterFXPanel final : public Panel {
 public:
  explicit AfterFXPanel(MainFrame* owner);

  [[nodiscard]] gdi::size GetDefaultSize() const override;
  [[nodiscard]] MyFC::ToolBar& tool_bar() { return tool_bar_; }
  void Layout() override;

 private:
  MyFC::ToolBar tool_bar_;
};
