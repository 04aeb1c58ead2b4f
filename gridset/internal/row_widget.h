#pragma once
// One row of the editor: the name column, indented by depth, and the row's control to the right
// of the split. A heading row spans the whole width. A press anywhere on the row selects it
// before the control under the pointer gets the press.
#include <functional>
#include <string>

#include "widgets/container.h"
#include "widgets/widget.h"

namespace gridset {

class RowWidget final : public MyFC::Widget, public MyFC::Container {
 public:
  RowWidget(std::string name, int depth, bool heading, std::function<void()> on_press);

  // The control's widget, placed right of the split; null for a row without a control.
  void SetControl(MyFC::Widget* control);
  void SetSplit(int x);
  // The width the name column needs to show the whole name; 0 for a heading, which spans the row.
  [[nodiscard]] int NameWidth() const;
  void SetSelected(bool selected);

  void Layout() override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  bool HandleEvent(MyFC::Event& event) override;

  static constexpr int indent = 10;
  static constexpr int name_margin = 2;

 private:
  std::string name_;
  int depth_;
  bool heading_;
  std::function<void()> on_press_;
  MyFC::Widget* control_ = nullptr;
  int split_ = 0;
  bool selected_ = false;
};

}  // namespace gridset
