#include "app/display_color_boxes.h"

#include "app/view/tw_view.h"

std::uint32_t StyleColorBox::GetColor() const {
  const img::bgra& c = view_->Style().*colour_;
  return std::uint32_t{c.r} | std::uint32_t{c.g} << 8 | std::uint32_t{c.b} << 16;
}

void StyleColorBox::SetColor(std::uint32_t color) {
  img::bgra c = view_->Style().*colour_;
  c.r = static_cast<std::uint8_t>(color);
  c.g = static_cast<std::uint8_t>(color >> 8);
  c.b = static_cast<std::uint8_t>(color >> 16);
  view_->SetStyleField(colour_, c);
}

bool StyleColorBox::IsEnabled() const { return view_->HasComposition(); }

