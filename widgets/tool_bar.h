#pragma once
// A row or column of tool buttons, with gaps where the table has a zero command.
#include <memory>
#include <vector>

#include "widgets/container.h"
#include "widgets/tool_button.h"
#include "widgets/widget.h"

namespace MyFC {

struct ToolBarEntry {
  unsigned command = 0;  // 0: a separator
  const char* bitmap = nullptr;
};

class ToolBar : public Widget, public Container {
 public:
  explicit ToolBar(bool horizontal = true) : horizontal_(horizontal) {}

  // Replaces the buttons by those of the table.
  void SetButtons(const ToolBarEntry* table, int count);
  void SetButtonSize(int width, int height);
  [[nodiscard]] gdi::size GetPreferredSize() const override;
  [[nodiscard]] const std::vector<std::unique_ptr<ToolButton>>& GetButtons() const { return buttons_; }
  void Layout() override;

  // How far apart a separator sets its neighbours.
  static constexpr int separator_width = 6;

 private:
  bool horizontal_;
  gdi::size button_size_{23, 22};
  std::vector<std::unique_ptr<ToolButton>> buttons_;
  std::vector<int> gaps_before_;  // per button: the separators just before it
  int trailing_gaps_ = 0;
};

}  // namespace MyFC
