// How the view puts the frame on screen, its scroll bars and keys.
#include "app/view/mask_edit_session.h"
#include "app/view/pan_tool.h"
#include "app/view/tw_view.h"
#include "app/view/zoom_tool.h"
#include "compositor/mask_warp.h"
#include "image/draw.h"
#include "model/composition_document.h"
#include "platform/gdi/dib.h"
#include "platform/ui/input.h"
#include "platform/ui/sys_color.h"

namespace {

constexpr int align_pixels = 10;

bool shows(int bar_page, int bar_max) { return bar_page < bar_max + 1; }

template <class Raster>
bool covers(const Raster& raster, const gdi::rect& r) {
  return r.right <= static_cast<int>(raster.width) && r.bottom <= static_cast<int>(raster.height);
}

}  // namespace

void TWView::DrawFrame(gdi::device_context& dc, const gdi::rect& rect) {
  if (!HasComposition()) return;
  ScheduleNextFrame(false);
  gdi::rect client = rect;
  gdi::rect image;
  AlignToPixels(client, image, align_pixels);
  const gdi::rect frame{0, 0, document_.FrameSize().width, document_.FrameSize().height};
  const gdi::rect visible = gdi::intersect(image, frame);
  if (visible.empty()) return;
  if (visible != image) {
    image = visible;
    client = ImageRectToClient(ImageRect{double(image.left), double(image.top), double(image.right), double(image.bottom)});
  }
  gdi::SetStretchBltMode(dc, zoom() <= 1.0 ? gdi::HALFTONE : gdi::COLORONCOLOR);
  gdi::SetBrushOrgEx(dc, 0, 0);
  if (editMode_ == MaskEditing) {
    DrawTinted(dc, client, image);
  } else {
    displayed_.WithFrame([&](const CacheEntry* frame) {
      if (!frame) return false;
      img::draw_image(dc, client.left, client.top, client.width(), client.height(), image.left, image.top, image.width(),
                      image.height(), frame->image, gdi::SRCCOPY);
      return true;
    });
  }
  ScheduleNextFrame(true);
}

// Only an image that was tinted is drawn: with no frame on screen yet the image area keeps its
// pixels until the frame arrives.
void TWView::DrawTinted(gdi::device_context& dc, const gdi::rect& client, const gdi::rect& image) {
  lastTint_ = {style_.InverseMask, style_.MaskColor, style_.MaskOpacity};
  const img::bitmask& mask = session_->mask();
  img::image<img::bgra> tinted(static_cast<std::uint32_t>(image.width()), static_cast<std::uint32_t>(image.height()));
  bool drawn = false;
  displayed_.WithFrame([&](const CacheEntry* frame) {
    if (!frame || !covers(frame->image, image) || !covers(mask, image)) return false;
    tint_masked(frame->image, mask, image.left, image.top, style_.InverseMask, style_.MaskColor, style_.MaskOpacity,
                tinted);
    return drawn = true;
  });
  if (!drawn) return;
  img::draw_image(dc, client.left, client.top, client.width(), client.height(), 0, 0, image.width(), image.height(),
                  tinted, gdi::SRCCOPY);
}

gdi::colorref TWView::GetBackgroundColor() {
  if (!HasComposition()) return ui::GetSysColor(ui::COLOR_APPWORKSPACE);
  return gdi::RGB(style_.Background.r, style_.Background.g, style_.Background.b);
}

void TWView::SetStyle(const DisplayStyle& style) {
  const bool background_changed = !(style.Background == style_.Background);
  style_ = style;
  if (background_changed) {
    OnBackgroundChanged();
  } else {
    UpdateFrame(false);
  }
}

void TWView::OnBackgroundChanged() {
  InvalidateMargin();
  UpdateFrame(false);
}

// The bars come and go with the content: the size is taken as it would be without them, and
// each bar that must show takes its thickness from the other axis.
void TWView::UpdateScrollBars() {
  if (!exists() || updating_bars_) return;
  updating_bars_ = true;
  gdi::size size = GetClientSize();
  ui::SCROLLINFO h, v;
  h.fMask = v.fMask = ui::SIF_RANGE | ui::SIF_PAGE;
  ui::GetScrollInfo(*this, ui::SB_HORZ, &h);
  ui::GetScrollInfo(*this, ui::SB_VERT, &v);
  constexpr int thickness = 12;
  if (shows(static_cast<int>(h.nPage), h.nMax) && h.nMax > h.nMin) size.cy += thickness;
  if (shows(static_cast<int>(v.nPage), v.nMax) && v.nMax > v.nMin) size.cx += thickness;
  const gdi::size e = extent();
  const bool horizontal = size.cx < e.cx;
  if (horizontal) size.cy -= thickness;
  if (size.cy < e.cy) size.cx -= thickness;
  // The vertical bar can narrow the width below the extent: then the horizontal bar shows too
  // and takes its height, or the bottom of the image could not be scrolled into view.
  if (!horizontal && size.cx < e.cx) size.cy -= thickness;
  if (size.cx == e.cx) ++size.cx;
  if (size.cy == e.cy) ++size.cy;
  SetScrollBars(size);
  updating_bars_ = false;
}

void TWView::ChooseTemporaryTool() {
  const bool ctrl = ui::GetKeyState(ui::VK_CONTROL) < 0;
  const bool alt = ui::GetKeyState(ui::VK_MENU) < 0;
  if (ctrl && alt) {
    SetTemporaryTool(&zoom_tool());
  } else if (ctrl) {
    SetTemporaryTool(&pan_tool());
  } else {
    SetTemporaryTool(nullptr);
  }
}

void TWView::OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) {
  ChooseTemporaryTool();
  ZoomView::OnKeyDown(vk, repeat, flags);
}

void TWView::OnKeyUp(unsigned vk, unsigned repeat, unsigned flags) {
  ChooseTemporaryTool();
  ZoomView::OnKeyUp(vk, repeat, flags);
}
