#include "app/bar_handle.h"

#include <cstdlib>

#include "app/main_frame.h"

namespace {

// A bar dragged to this size or below folds and keeps the size it had when the drag began.
constexpr int fold_size = 9;

}  // namespace

BarHandle::BarHandle(MainFrame& frame, Bars bars, ui::Cursor cursor, int click_slack)
    : frame_(frame), bars_(bars), cursor_(cursor), click_slack_(click_slack) {
  frame.AddChild(this);
}

bool BarHandle::OnSetCursor(gdi::point) {
  ui::SetCursor(cursor_);
  return true;
}

bool BarHandle::OnBeginDrag(unsigned, gdi::point press, gdi::point p) {
  right_start_ = frame_.IsRightBarVisible() ? frame_.GetRightBarSize() : 0;
  bottom_start_ = frame_.IsBottomBarVisible() ? frame_.GetBottomBarSize() : 0;
  press_ = ClientToScreen(press);
  return std::abs(p.x - press.x) + std::abs(p.y - press.y) > click_slack_;
}

void BarHandle::OnDrag(unsigned, gdi::point p) {
  const gdi::point pointer = ClientToScreen(p);
  frame_.ClearAutoHidden((bars_ & right) != 0, (bars_ & bottom) != 0);
  int right_size = frame_.GetRightBarSize(), bottom_size = frame_.GetBottomBarSize();
  bool right_shown = frame_.IsRightBarVisible(), bottom_shown = frame_.IsBottomBarVisible();
  if ((bars_ & right) != 0) {
    const int size = right_start_ + press_.x - pointer.x;
    right_shown = size > fold_size;
    right_size = right_shown ? size : right_start_;
  }
  if ((bars_ & bottom) != 0) {
    const int size = bottom_start_ + press_.y - pointer.y;
    bottom_shown = size > fold_size;
    bottom_size = bottom_shown ? size : bottom_start_;
  }
  frame_.SetBarSizes(right_size, bottom_size, right_shown, bottom_shown);
}
