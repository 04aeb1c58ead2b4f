#include "app/view/brush_tool.h"

#include <algorithm>
#include <cmath>

#include "app/view/mask_edit_session.h"
#include "app/view/tw_view.h"
#include "app/view/view_cursor.h"
#include "platform/gdi/objects.h"
#include "platform/ui/input.h"

namespace {

// Room for the outline's pen on either side of what was painted.
constexpr int repaint_border = 2;

gdi::rect bounding(const gdi::rect& a, const gdi::rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

gdi::rect grown(const gdi::rect& r, int n) { return {r.left - n, r.top - n, r.right + n, r.bottom + n}; }

// Held size keys repeat with growing steps: 1, 2, 2, 5, 5, 10, 10, ...
int size_step(int count) {
  if (count > 5) return 10;
  if (count > 3) return 5;
  if (count > 1) return 2;
  return 1;
}

}  // namespace

gdi::point CBrushTool::Cursor() const { return ui::ScreenToClient(session_.view().id(), ui::GetCursorPos()); }

gdi::rect CBrushTool::BrushRect(gdi::point p) const {
  const int r = static_cast<int>(size_ * session_.view().zoom());
  return {p.x - r, p.y - r, p.x + r + 1, p.y + r + 1};
}

void CBrushTool::Paint(bool value) {
  TWView& view = session_.view();
  const gdi::point cursor = Cursor();
  const gdi::rect brush = BrushRect(cursor);
  const ImageRect in_image = view.ClientRectToImage(brush);
  img::bitmask& mask = session_.mask();
  const gdi::rect area = gdi::intersect(
      {static_cast<int>(in_image.left), static_cast<int>(in_image.top), static_cast<int>(in_image.right),
       static_cast<int>(in_image.bottom)},
      {0, 0, static_cast<int>(mask.width), static_cast<int>(mask.height)});
  if (area.empty()) {
    if (enabled_ && drawn_ && !suppressed_) MoveOutline();
    return;
  }
  const ImagePoint c = view.ClientToImage(cursor);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) < size_)
        mask.set(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), value);
    }
  }
  view.InvalidateRect(grown(bounding(brush, outline_), repaint_border));
  view.UpdateWindow();
}

void CBrushTool::DrawOutline(gdi::device_context& dc) const {
  const gdi::pen pen = gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, penWidth_, gdi::RGB(0, 0, 0)));
  const gdi::brush brush = gdi::SelectObject(dc, gdi::null_brush());
  const int rop = gdi::SetROP2(dc, gdi::R2_NOTXORPEN);
  gdi::Ellipse(dc, outline_.left, outline_.top, outline_.right, outline_.bottom);
  gdi::SetROP2(dc, rop);
  gdi::SelectObject(dc, brush);
  gdi::SelectObject(dc, pen);
}

void CBrushTool::DrawOutlineOnWindow() const {
  ui::ClientDC dc(session_.view());
  DrawOutline(dc);
}

void CBrushTool::ShowOutline() {
  if (drawn_ || !enabled_ || suppressed_) return;
  outline_ = BrushRect(Cursor());
  penWidth_ = sizeMode_ ? 2 : 1;
  DrawOutlineOnWindow();
  drawn_ = true;
}

void CBrushTool::HideOutline() {
  if (!drawn_ || !enabled_ || suppressed_) return;
  DrawOutlineOnWindow();
  drawn_ = false;
}

void CBrushTool::MoveOutline() {
  ui::ClientDC dc(session_.view());
  DrawOutline(dc);
  outline_ = BrushRect(Cursor());
  DrawOutline(dc);
}

// The view painted the frame over the old outline: the outline is drawn afresh where the
// pointer is now.
void CBrushTool::Draw(gdi::device_context& dc, const gdi::rect&) {
  if (!enabled_ || suppressed_) return;
  outline_ = BrushRect(Cursor());
  penWidth_ = sizeMode_ ? 2 : 1;
  drawn_ = true;
  DrawOutline(dc);
}

void CBrushTool::SetSize(int n) {
  n = std::clamp(n, min_size, max_size);
  if (n == size_) return;
  size_ = n;
  if (drawn_) MoveOutline();
}

void CBrushTool::Activate() { ShowFeedback(); }

void CBrushTool::ShowFeedback() {
  enabled_ = session_.view().mouse_inside();
  suppressed_ = false;
  ShowOutline();
}

// A stroke cut short (another tool taken, Ctrl or Space held, editing ended) is committed as
// its release would commit it: its bits are on screen and must reach the segment.
void CBrushTool::HideFeedback() {
  HideOutline();
  const bool stroke = painting_;
  painting_ = false;
  sizeMode_ = false;
  enabled_ = false;
  suppressed_ = true;
  drawn_ = false;
  if (stroke) session_.Commit("Brush");
}

void CBrushTool::StepSize(int direction) {
  ++repeatCount_;
  SetSize(size_ + direction * size_step(repeatCount_));
}

void CBrushTool::OnKeyDown(unsigned vk, unsigned, unsigned) {
  switch (vk) {
    case ui::VK_MENU:
      if (sizeMode_) break;
      HideOutline();
      sizeMode_ = true;
      ShowOutline();
      break;
    case ui::VK_ADD:
      if (sizeMode_) StepSize(+1);
      break;
    case ui::VK_OEM_6: StepSize(+1); break;
    case ui::VK_SUBTRACT:
      if (sizeMode_) StepSize(-1);
      break;
    case ui::VK_OEM_4: StepSize(-1); break;
    default: break;
  }
}

void CBrushTool::OnKeyUp(unsigned vk, unsigned, unsigned) {
  repeatCount_ = 0;
  if (vk != ui::VK_MENU || !sizeMode_) return;
  HideOutline();
  sizeMode_ = false;
  ShowOutline();
}

void CBrushTool::StartStroke(bool value) {
  painting_ = true;
  value_ = value;
  Paint(value);
}

void CBrushTool::OnLButtonDown(unsigned, int, int) {
  if (sizeMode_) {
    SetSize(size_ + 1);
  } else {
    StartStroke(true);
  }
}

void CBrushTool::OnRButtonDown(unsigned, int, int) {
  if (sizeMode_) {
    SetSize(size_ - 1);
  } else {
    StartStroke(false);
  }
}

// One undoable change of the segment's mask per stroke.
void CBrushTool::OnLButtonUp(unsigned, int, int) {
  if (!painting_) return;
  painting_ = false;
  session_.Commit("Brush");
}

void CBrushTool::OnMouseMove(unsigned, int, int) {
  if (painting_) {
    Paint(value_);
  } else if (enabled_ && drawn_ && !suppressed_) {
    MoveOutline();
  }
}

void CBrushTool::OnMouseEnter(unsigned, int, int) {
  enabled_ = true;
  ShowOutline();
}

void CBrushTool::OnMouseLeave() {
  HideOutline();
  enabled_ = false;
}

bool CBrushTool::OnSetCursor(ui::Window*, unsigned, unsigned) {
  SetViewCursor("CROSS");
  return true;
}
