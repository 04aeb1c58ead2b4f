#include "gridset/internal/row_widget.h"

#include "platform/gdi/text.h"
#include "platform/ui/sys_color.h"
#include "widgets/text_extent.h"

namespace gridset {

RowWidget::RowWidget(std::string name, int depth, bool heading, std::function<void()> on_press)
    : name_(std::move(name)), depth_(depth), heading_(heading), on_press_(std::move(on_press)) {}

void RowWidget::SetControl(MyFC::Widget* control) {
  control_ = control;
  AddChild(control);
  Layout();
}

void RowWidget::SetSplit(int x) {
  if (x == split_) return;
  split_ = x;
  Layout();
  Invalidate();
}

int RowWidget::NameWidth() const {
  if (heading_) return 0;
  return name_margin + depth_ * indent + MyFC::TextExtent(*this, name_).cx + name_margin;
}

void RowWidget::SetSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  Invalidate();
}

// The control fills its column above the row's grid line.
void RowWidget::Layout() {
  if (control_ == nullptr) return;
  const gdi::size s = GetSize();
  control_->SetBounds({split_ + 1, 0, s.cx, s.cy - 1});
}

void RowWidget::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::size s = GetSize();
  const gdi::colorref grid = ui::GetSysColor(ui::COLOR_BTNFACE);
  const int name_right = heading_ ? s.cx : split_;
  gdi::FillSolidRect(dc, {0, 0, name_right, s.cy - 1},
                     ui::GetSysColor(selected_ ? ui::COLOR_HIGHLIGHT : heading_ ? ui::COLOR_BTNFACE : ui::COLOR_WINDOW));
  gdi::FillSolidRect(dc, {0, s.cy - 1, s.cx, s.cy}, grid);
  if (!heading_) gdi::FillSolidRect(dc, {split_, 0, split_ + 1, s.cy}, grid);
  gdi::SetTextColor(dc, ui::GetSysColor(selected_ ? ui::COLOR_HIGHLIGHTTEXT : ui::COLOR_WINDOWTEXT));
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::DrawText(dc, name_, {name_margin + depth_ * indent, 0, name_right - name_margin, s.cy - 1},
                gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_END_ELLIPSIS);
}

bool RowWidget::HandleEvent(MyFC::Event& event) {
  // Selecting only repaints (a rebuild it may cause is posted), so the row outlives the call.
  if (event.kind == MyFC::EventKind::left_down && on_press_) on_press_();
  return Container::HandleEvent(event);
}

}  // namespace gridset
