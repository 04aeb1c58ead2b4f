#pragma once
// A text label beside one child widget, the two placed together as a group by alignment flags.
#include <string>

#include "widgets/container.h"
#include "widgets/widget.h"

namespace MyFC {

class LabelledWidget : public Widget, public Container {
 public:
  void SetLabel(const std::string& label);
  // The child is added to this widget; null: only the label.
  void SetChild(Widget* child);
  // 0: the label left of the child, 1: right of it.
  void SetLabelSide(int side);
  // AlignRect flags of the group inside this widget; left and vertically centred by default.
  void SetAlignment(unsigned flags);

  // The group: label, spacing, the child's preferred size.
  [[nodiscard]] gdi::size GetPreferredSize() const override;
  void Layout() override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;

  static constexpr int label_spacing = 4;

 private:
  [[nodiscard]] gdi::size LabelSize() const;
  [[nodiscard]] gdi::rect LabelRect() const;
  void Changed();
  std::string label_;
  Widget* child_ = nullptr;
  int side_ = 0;
  unsigned alignment_ = 1 | 12;
};

}  // namespace MyFC
