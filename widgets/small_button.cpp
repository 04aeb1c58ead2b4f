#include "widgets/small_button.h"

#include "widgets/internal/button_face.h"
#include "widgets/placement.h"

SmallButton::SmallButton(std::string_view glyph, std::string_view mask) { glyph_.Load(glyph, mask); }

void SmallButton::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::rect all{0, 0, GetSize().cx, GetSize().cy};
  const bool sunken = IsHeldDown();
  MyFC::DrawButtonFace(dc, all, sunken);
  glyph_.DrawAligned(dc, sunken ? all.offset(1, 1) : all, MyFC::ALIGN_HCENTER | MyFC::ALIGN_VCENTER);
}
