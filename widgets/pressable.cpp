#include "widgets/pressable.h"

namespace MyFC {

void Pressable::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Invalidate();
}

void Pressable::SetHeldDown(bool on) {
  if (on == held_down_) return;
  held_down_ = on;
  Invalidate();
}

void Pressable::OnLeftDown(unsigned flags, gdi::point p) {
  if (!IsEnabled()) return;
  Widget::OnLeftDown(flags, p);
  SetHeldDown(true);
}

void Pressable::OnMouseMove(unsigned flags, gdi::point p) {
  Widget::OnMouseMove(flags, p);
  if (IsPressed()) SetHeldDown(gdi::rect{0, 0, GetSize().cx, GetSize().cy}.contains(p));
}

void Pressable::OnLeftUp(unsigned flags, gdi::point p) {
  const bool clicked = IsPressed() && held_down_ && IsEnabled();
  Widget::OnLeftUp(flags, p);
  SetHeldDown(false);
  if (clicked) OnClicked();
}

void Pressable::OnCaptureLost() {
  Widget::OnCaptureLost();
  SetHeldDown(false);
}

}  // namespace MyFC
