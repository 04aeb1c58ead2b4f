#include "trackline/internal/time_graph.h"

#include <algorithm>

#include "platform/ui/sys_color.h"
#include "platform/ui/window.h"
#include "trackline/internal/row_paint.h"
#include "trackline/internal/trackline_control.h"
#include "widgets/clip_region_guard.h"
#include "widgets/colors.h"
#include "widgets/dotted_xor_line.h"
#include "widgets/saved_dc_objects.h"

namespace trackline {

namespace {

constexpr gdi::colorref kCurrentColumn = gdi::RGB(242, 242, 255);
constexpr gdi::colorref kSelectedCurrentColumn = gdi::RGB(227, 227, 255);

void Line(gdi::device_context& dc, gdi::point from, gdi::point to, gdi::colorref color) {
  gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 1, color));
  gdi::MoveToEx(dc, from.x, from.y);
  gdi::LineTo(dc, to.x, to.y);
}

}  // namespace

TimeGraph::TimeGraph(TWTrackline& owner) : owner_(&owner) {
  pictures_.start_bracket.Load("SegmentLeft", "SegmentLeftMask");
  pictures_.end_bracket.Load("SegmentRight", "SegmentRightMask");
  pictures_.key.Load("Mask");
  pictures_.key_edited.Load("MaskPressed");
  pictures_.key_queued.Load("MaskGrayed");
  pictures_.dark_orange = LoadPattern("DarkOrangeRipple");
  pictures_.light_orange = LoadPattern("LightOrangeRipple");
  pictures_.dark_blue = LoadPattern("DarkBlueRipple");
  pictures_.light_blue = LoadPattern("LightBlueRipple");
  owner.AddChild(this);
}

gdi::rect TimeGraph::GetBounds() const {
  const gdi::size s = owner_->GetSize();
  return {0, 37, s.cx - 12, s.cy - 12};
}

void TimeGraph::AddOverlayRow(MyFC::Control* row) {
  overlay_row_ = row;
  AddChild(row);
}

int TimeGraph::SegmentCount() const { return owner_->IsEmpty() ? 0 : owner_->Composition()->SegmentCount(); }

void TimeGraph::Refresh() {
  const int n = SegmentCount();
  for (int i = 0; i < n; ++i) {
    if (i == static_cast<int>(rows_.size())) rows_.push_back(std::make_unique<SegmentControl>(*owner_, *this));
    rows_[i]->SetIndex(i);
  }
  for (std::size_t i = n; i < rows_.size(); ++i) rows_[i]->SetIndex(-1);
}

void TimeGraph::Release() {
  for (const auto& row : rows_) row->Unbind();
}

gdi::rect TimeGraph::RowsBand() const {
  const gdi::size s = GetSize();
  return {0, kRowsBandTop, s.cx, s.cy};
}

// Painting.

void TimeGraph::Draw(gdi::device_context& dc, const gdi::rect& clip) {
  MyFC::SavedDCObjects saved(dc);
  const int voff = std::max(owner_->vert_offset(), 0);
  const int first_row = voff / kRowHeight;
  const int rows = std::min(SegmentCount(), static_cast<int>(rows_.size()));
  const int last_row = std::min((owner_->visible_graph_height() + voff) / kRowHeight, rows - 1);
  PaintBackground(dc, first_row, last_row);
  const int w = GetSize().cx;
  Line(dc, {0, 0}, {w, 0}, ui::GetSysColor(ui::COLOR_BTNSHADOW));
  Line(dc, {0, 17}, {w, 17}, ui::GetSysColor(ui::COLOR_BTNSHADOW));
  Line(dc, {0, 13}, {w, 13}, ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT));
  if (overlay_row_ != nullptr) DrawChild(dc, clip, *overlay_row_);
  PaintRows(dc, clip, first_row, last_row);
  if (owner_->IsEmpty()) return;
  PaintTimeLines(dc);
  if (drop_line_enabled_) {
    MyFC::ClipRegionGuard band(*this, dc, RowsBand());
    drop_line_y_ = DropLineY(drop_index_);
    drop_line_drawn_ = drop_line_y_ != kNoLine;
    if (drop_line_drawn_) DrawDropLine(dc, drop_line_y_);
  }
}

void TimeGraph::PaintBackground(gdi::device_context& dc, int first_row, int last_row) {
  const gdi::size s = GetSize();
  gdi::FillSolidRect(dc, {0, 0, s.cx, s.cy}, ui::GetSysColor(ui::COLOR_BTNFACE));
  if (owner_->IsEmpty()) return;
  const StripMapping map = owner_->TimeMapping();
  const Span area = owner_->WorkArea();
  const int c = owner_->CurrentFrame();
  const gdi::rect band = gdi::intersect({map.X(area.first), 0, map.X(area.last), s.cy}, {0, 0, s.cx, s.cy});
  const gdi::rect column{map.X(c), 0, map.X(c + 1), s.cy};
  gdi::FillSolidRect(dc, band, MyFC::BlendSysColors(ui::COLOR_BTNHIGHLIGHT, ui::COLOR_BTNFACE));
  gdi::FillSolidRect(dc, column, kCurrentColumn);
  TW::Composition* comp = owner_->Composition();
  if (TW::Overlay* overlay = comp->Overlay(); overlay != nullptr && overlay->IsSelected())
    PaintSelected(dc, {0, 0, s.cx, 13}, band, column);
  for (int i = first_row; i <= last_row; ++i)
    if (comp->Segment(i)->IsSelected())
      PaintSelected(dc, gdi::intersect(rows_[i]->GetBounds(), RowsBand()), band, column);
}

// A selected row, its part in the work area and its part in the current frame's column.
void TimeGraph::PaintSelected(gdi::device_context& dc, const gdi::rect& row, const gdi::rect& band,
                              const gdi::rect& column) {
  const gdi::colorref face = ui::GetSysColor(ui::COLOR_BTNFACE);
  const gdi::colorref band_color = MyFC::BlendSysColors(ui::COLOR_BTNHIGHLIGHT, ui::COLOR_BTNFACE);
  gdi::FillSolidRect(dc, row, MyFC::BlendColors(face, MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNSHADOW)));
  gdi::FillSolidRect(dc, gdi::intersect(row, band), MyFC::BlendColors(band_color, face));
  gdi::FillSolidRect(dc, gdi::intersect(row, column), kSelectedCurrentColumn);
}

// Only the rows that can be seen are drawn, however many segments there are.
void TimeGraph::PaintRows(gdi::device_context& dc, const gdi::rect& clip, int first_row, int last_row) {
  MyFC::ClipRegionGuard band(*this, dc, RowsBand());
  const int voff = owner_->vert_offset();
  const int w = GetSize().cx;
  for (int i = first_row; i <= last_row; ++i) {
    DrawChild(dc, clip, *rows_[i]);
    const int y = 33 + kRowHeight * i - voff;
    Line(dc, {0, y}, {w, y}, ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT));
  }
}

// The current frame in red; the frame the view shows, when it is another, dotted.
void TimeGraph::PaintTimeLines(gdi::device_context& dc) {
  const StripMapping map = owner_->TimeMapping();
  const int h = GetSize().cy;
  const int c = owner_->CurrentFrame();
  const int s = owner_->ShownFrame();
  Line(dc, {map.X(c), 0}, {map.X(c), h}, gdi::RGB(255, 0, 0));
  if (s != c) MyFC::DrawDottedXorLine(dc, map.X(s), 0, h, gdi::RGB(255, 255, 255));
}

// The drop line. The flag follows what is on the window: every draw toggles the line.

int TimeGraph::DropLineY(int k) const {
  return k == -1 ? kNoLine : kFirstRowTop + kRowHeight * k - owner_->vert_offset();
}

void TimeGraph::DrawDropLine(gdi::device_context& dc, int y) {
  gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 4, gdi::RGB(0, 0, 0)));
  const int rop = gdi::SetROP2(dc, gdi::R2_NOTXORPEN);
  gdi::MoveToEx(dc, 0, y);
  gdi::LineTo(dc, GetSize().cx, y);
  gdi::SetROP2(dc, rop);
}

void TimeGraph::DrawDropLineOnWindow(int y) {
  ui::Window* host = GetHostWindow();
  if (host == nullptr || !host->exists()) return;
  ui::ClientDC dc(*host);
  const gdi::point origin = GetOrigin();
  gdi::SetWindowOrgEx(dc, -origin.x, -origin.y);
  MyFC::ClipRegionGuard band(*this, dc, RowsBand());
  DrawDropLine(dc, y);
  drop_line_drawn_ = !drop_line_drawn_;
}

void TimeGraph::ShowDropLine() {
  if (drop_line_drawn_ || !drop_line_enabled_) return;
  drop_line_y_ = DropLineY(drop_index_);
  if (drop_line_y_ != kNoLine) DrawDropLineOnWindow(drop_line_y_);
}

void TimeGraph::HideDropLine() {
  if (drop_line_drawn_ && drop_line_enabled_ && drop_line_y_ != kNoLine) DrawDropLineOnWindow(drop_line_y_);
}

// The line moves only from where it is on the window: an erase where none is drawn would leave
// a second line.
void TimeGraph::SetDropIndex(int k) {
  k = std::clamp(k, 0, SegmentCount());
  if (k == dragged_row_ || k == dragged_row_ + 1) k = -1;
  if (k == drop_index_) return;
  if (drop_line_drawn_ && drop_line_y_ != kNoLine) DrawDropLineOnWindow(drop_line_y_);
  drop_index_ = k;
  drop_line_y_ = DropLineY(k);
  if (!drop_line_drawn_ && drop_line_y_ != kNoLine) DrawDropLineOnWindow(drop_line_y_);
}

void TimeGraph::EnableDropLine(bool enabled, int dragged_row) {
  drop_line_enabled_ = enabled;
  dragged_row_ = dragged_row;
}

void TimeGraph::OnLeftDown(unsigned flags, gdi::point p) {
  if (!owner_->IsEmpty()) {
    owner_->Composition()->SetActiveSegment(-1);
    owner_->Composition()->SelectOverlay(false);
  }
  MyFC::Container::OnLeftDown(flags, p);
}

}  // namespace trackline
