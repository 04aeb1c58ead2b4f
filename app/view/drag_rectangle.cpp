#include "app/view/drag_rectangle.h"

#include <algorithm>

#include "app/view/pan_view.h"

void DragRectangle::Begin(int x, int y) {
  anchor_ = corner_ = {x, y};
  if (visible_) {
    Erase();
    Draw();
  }
}

void DragRectangle::Update(int x, int y) {
  corner_ = {x, y};
  if (visible_) {
    Erase();
    Draw();
  }
}

void DragRectangle::Show(bool visible) {
  visible_ = visible;
  if (visible) {
    Draw();
  } else {
    Erase();
  }
}

gdi::rect DragRectangle::GetRect() const {
  return {std::min(anchor_.x, corner_.x), std::min(anchor_.y, corner_.y), std::max(anchor_.x, corner_.x),
          std::max(anchor_.y, corner_.y)};
}

void DragRectangle::Draw() {
  if (!visible_ || drawn_ || !view_.exists()) return;
  view_.UpdateWindow();
  const gdi::rect r = GetRect();
  ui::ClientDC dc(view_);
  gdi::DrawFocusRect(dc, r);
  drawn_rect_ = view_.ClientToScroll(r);
  drawn_ = true;
}

void DragRectangle::Erase() {
  if (!drawn_) return;
  drawn_ = false;
  if (!view_.exists()) return;
  ui::ClientDC dc(view_);
  gdi::DrawFocusRect(dc, view_.ScrollToClient(drawn_rect_));
}
