#include "widgets/widget.h"

namespace MyFC {

const gdi::font* Widget::GetFont() const { return font_ ? &*font_ : Control::GetFont(); }

void Widget::SetBounds(const gdi::rect& bounds) {
  gdi::rect adjusted = bounds;
  AdjustBounds(adjusted);
  if (adjusted == bounds_) return;
  Invalidate();
  const bool resized = adjusted.width() != bounds_.width() || adjusted.height() != bounds_.height();
  bounds_ = adjusted;
  OnBoundsChanged();
  if (resized) OnSize(adjusted.width(), adjusted.height());
}

void Widget::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  OnVisibleChanged();
  OnShowChanged();
}

void Widget::SetFont(const gdi::font& font) {
  font_ = font;
  NotifyFontChanged();
}

}  // namespace MyFC
