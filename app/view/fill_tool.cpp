#include "app/view/fill_tool.h"

#include "app/view/mask_edit_session.h"
#include "app/view/scanline_fill.h"
#include "app/view/tw_view.h"
#include "app/view/view_cursor.h"
#include "platform/ui/cursor.h"

void CFillTool::Fill(img::bitmask& mask, int x, int y, bool value) {
  img::bitmask visited(mask.width, mask.height);
  visited.fill(false);
  scanline_fill(mask, x, y, value, value, visited);
}

// The click's image point truncated toward zero must lie in the frame: that is, each coordinate
// above -1 and below the frame's extent (compared before any conversion, so that no far-off
// point overflows an int).
void CFillTool::Click(int x, int y, bool value) {
  TWView& view = session_.view();
  const ImagePoint p = view.ClientToImage({x, y});
  const gdi::size frame = session_.GetFrameSize();
  if (!(p.x > -1.0 && p.x < frame.cx && p.y > -1.0 && p.y < frame.cy)) return;
  const ui::WaitCursor wait;
  Fill(session_.mask(), static_cast<int>(p.x), static_cast<int>(p.y), value);
  view.InvalidateImage();
  session_.Commit("Fill");
}

bool CFillTool::OnSetCursor(ui::Window*, unsigned, unsigned) {
  SetViewCursor("FILLTOOL");
  return true;
}
