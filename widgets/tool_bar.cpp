#include "widgets/tool_bar.h"

namespace MyFC {

void ToolBar::SetButtons(const ToolBarEntry* table, int count) {
  buttons_.clear();
  gaps_before_.clear();
  int gaps = 0;
  for (int i = 0; i < count; ++i) {
    if (table[i].command == 0) {
      ++gaps;
      continue;
    }
    buttons_.push_back(std::make_unique<ToolButton>(table[i].command, table[i].bitmap));
    gaps_before_.push_back(gaps);
    gaps = 0;
    AddChild(buttons_.back().get());
  }
  trailing_gaps_ = gaps;
  Layout();
  Invalidate();
}

void ToolBar::SetButtonSize(int width, int height) {
  button_size_ = {width, height};
  Layout();
  Invalidate();
}

gdi::size ToolBar::GetPreferredSize() const {
  int along = 0;
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    along += gaps_before_[i] * separator_width + (horizontal_ ? button_size_.cx : button_size_.cy);
  along += trailing_gaps_ * separator_width;
  return horizontal_ ? gdi::size{along, button_size_.cy} : gdi::size{button_size_.cx, along};
}

void ToolBar::Layout() {
  int at = 0;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    at += gaps_before_[i] * separator_width;
    const gdi::point corner = horizontal_ ? gdi::point{at, 0} : gdi::point{0, at};
    buttons_[i]->SetBounds({corner.x, corner.y, corner.x + button_size_.cx, corner.y + button_size_.cy});
    at += horizontal_ ? button_size_.cx : button_size_.cy;
  }
}

}  // namespace MyFC
