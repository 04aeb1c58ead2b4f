#include "app/splitters.h"

#include "app/main_frame.h"
#include "platform/ui/sys_color.h"
#include "widgets/colors.h"

namespace {

// The strip's face, with a light line along the edge that faces the view.
void paint_splitter(gdi::device_context& dc, gdi::size size, const gdi::rect& edge) {
  gdi::FillSolidRect(dc, {0, 0, size.cx, size.cy}, MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNSHADOW));
  gdi::FillSolidRect(dc, edge, ui::GetSysColor(ui::COLOR_BTNFACE));
}

}  // namespace

gdi::rect RightSplitter::GetBounds() const {
  const int r = frame().RightEdge();
  return {r - MainFrame::splitter_width, frame().LayoutArea().top, r, frame().BarsBottom() - MainFrame::splitter_width};
}

void RightSplitter::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  paint_splitter(dc, GetSize(), {0, 0, 1, GetSize().cy});
}

gdi::rect BottomSplitter::GetBounds() const {
  const gdi::rect a = frame().LayoutArea();
  const int b = frame().BarsBottom();
  return {a.left, b - MainFrame::splitter_width, a.right, b};
}

void BottomSplitter::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  paint_splitter(dc, GetSize(), {0, 0, GetSize().cx, 1});
}
