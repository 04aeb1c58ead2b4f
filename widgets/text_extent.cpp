#include "widgets/text_extent.h"

#include "platform/gdi/text.h"

namespace MyFC {

gdi::size TextExtent(const Control& control, std::string_view text) {
  gdi::surface scratch(1, 1);
  gdi::device_context dc(scratch);
  if (const gdi::font* font = control.GetFont()) gdi::SelectObject(dc, *font);
  return gdi::GetTextExtentPoint32(dc, text);
}

}  // namespace MyFC
