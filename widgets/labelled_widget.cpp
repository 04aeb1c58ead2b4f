#include "widgets/labelled_widget.h"

#include <algorithm>

#include "platform/gdi/text.h"
#include "platform/ui/sys_color.h"
#include "widgets/placement.h"
#include "widgets/text_extent.h"

namespace MyFC {

void LabelledWidget::Changed() {
  Layout();
  Invalidate();
}

void LabelledWidget::SetLabel(const std::string& label) {
  if (label == label_) return;
  label_ = label;
  Changed();
}

void LabelledWidget::SetChild(Widget* child) {
  if (child_ != nullptr) RemoveChild(child_);
  child_ = child;
  AddChild(child);
  Changed();
}

void LabelledWidget::SetLabelSide(int side) {
  side_ = side;
  Changed();
}

void LabelledWidget::SetAlignment(unsigned flags) {
  alignment_ = flags;
  Changed();
}

gdi::size LabelledWidget::LabelSize() const { return label_.empty() ? gdi::size{} : TextExtent(*this, label_); }

gdi::size LabelledWidget::GetPreferredSize() const {
  const gdi::size label = LabelSize();
  if (child_ == nullptr) return label;
  const gdi::size child = child_->GetPreferredSize();
  const int spacing = label.cx > 0 ? label_spacing : 0;
  return {label.cx + spacing + child.cx, std::max(label.cy, child.cy)};
}

// Label and child each centred vertically in the group; the label first on side 0.
gdi::rect LabelledWidget::LabelRect() const {
  const gdi::size own = GetSize();
  const gdi::rect group = AlignRect({0, 0, own.cx, own.cy}, GetPreferredSize(), alignment_);
  const gdi::size label = LabelSize();
  const int left = side_ == 0 ? group.left : group.right - label.cx;
  return AlignRect({left, group.top, left + label.cx, group.bottom}, label, ALIGN_LEFT | ALIGN_VCENTER);
}

void LabelledWidget::Layout() {
  if (child_ == nullptr) return;
  const gdi::size own = GetSize();
  const gdi::rect group = AlignRect({0, 0, own.cx, own.cy}, GetPreferredSize(), alignment_);
  const gdi::size child = child_->GetPreferredSize();
  const int left = side_ == 0 ? group.right - child.cx : group.left;
  child_->SetBounds(AlignRect({left, group.top, left + child.cx, group.bottom}, child, ALIGN_LEFT | ALIGN_VCENTER));
}

void LabelledWidget::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  if (label_.empty()) return;
  gdi::SetTextColor(dc, ui::GetSysColor(ui::COLOR_BTNTEXT));
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::DrawText(dc, label_, LabelRect(), gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_NOCLIP);
}

}  // namespace MyFC
