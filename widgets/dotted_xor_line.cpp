#include "widgets/dotted_xor_line.h"

#include <algorithm>

namespace MyFC {

void DrawDottedXorLine(gdi::device_context& dc, int x, int y1, int y2, gdi::colorref color) {
  const gdi::pen previous_pen = gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_ALTERNATE, 1, color));
  const int previous_rop = gdi::SetROP2(dc, gdi::R2_XORPEN);
  gdi::MoveToEx(dc, x, std::min(y1, y2));
  gdi::LineTo(dc, x, std::max(y1, y2));
  gdi::SetROP2(dc, previous_rop);
  gdi::SelectObject(dc, previous_pen);
}

}  // namespace MyFC
