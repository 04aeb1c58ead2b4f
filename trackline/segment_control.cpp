#include "trackline/internal/segment_control.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/sys_color.h"
#include "trackline/internal/row_paint.h"
#include "trackline/internal/trackline_control.h"
#include "widgets/colors.h"
#include "widgets/pixel_math.h"
#include "widgets/placement.h"
#include "widgets/saved_dc_objects.h"

namespace trackline {

namespace {

constexpr int kBracketWidth = 8;
constexpr int kKeyGlyphWidth = 13;

struct RowBrushes {
  gdi::brush span;
  gdi::brush computed;
};

RowBrushes BrushesFor(bool queued, bool selected, const RowPictures& p) {
  if (queued && selected) return {PatternBrush(p.light_blue), PatternBrush(p.dark_blue)};
  if (queued) return {gdi::CreateSolidBrush(gdi::RGB(224, 224, 255)), gdi::CreateSolidBrush(gdi::RGB(192, 192, 255))};
  if (selected) return {PatternBrush(p.light_orange), PatternBrush(p.dark_orange)};
  return {gdi::CreateSolidBrush(gdi::RGB(255, 240, 192)), gdi::CreateSolidBrush(gdi::RGB(255, 192, 0))};
}

}  // namespace

SegmentControl::SegmentControl(TWTrackline& trackline, TimeGraph& graph) : trackline_(&trackline), graph_(&graph) {
  AddChild(&start_bracket_);
  AddChild(&end_bracket_);
  graph.AddChild(this);
}

bool SegmentControl::IsBound() const { return index_ != -1 && !trackline_->IsEmpty(); }

TW::Segment* SegmentControl::Segment() const { return IsBound() ? trackline_->Composition()->Segment(index_) : nullptr; }

int SegmentControl::X(double f) const { return trackline_->TimeMapping().X(f); }

int SegmentControl::Key() const {
  TW::Segment* segment = Segment();
  return segment != nullptr ? segment->KeyFrame() : 0;
}

void SegmentControl::SetIndex(int index) {
  index_ = index;
  if (index == -1) return;
  TW::Segment* segment = trackline_->Composition()->Segment(index);
  segment->SetEventListener(this);
  const Span span = segment->TimeSpan();
  SetSpan(span.first, span.last);
}

void SegmentControl::Unbind() {
  if (TW::Segment* segment = Segment()) segment->SetEventListener(nullptr);
  index_ = -1;
}

void SegmentControl::SetSpan(int first, int last) {
  const int n = trackline_->FrameRange().last;
  const Span span{std::clamp(first, 0, n), std::clamp(last, 0, n)};
  if (span == span_) return;
  span_ = span;
  Invalidate();
}

void SegmentControl::CommitSpan() {
  if (TW::Segment* segment = Segment()) segment->SetTimeSpan(span_);
}

gdi::rect SegmentControl::GetBounds() const {
  if (!IsBound()) return {};
  const int top = kFirstRowTop + kRowHeight * index_ - trackline_->vert_offset();
  return {0, top, graph_->GetSize().cx, top + kRowHeight};
}

std::string SegmentControl::GetToolTipText() const {
  TW::Segment* segment = Segment();
  if (segment == nullptr) return "Segment";
  const Span span = segment->TimeSpan();
  return "Segment [" + std::to_string(span.first) + "-" + std::to_string(span.last) + "]";
}

void SegmentControl::TimeSpanChanged() {
  if (TW::Segment* segment = Segment()) {
    const Span span = segment->TimeSpan();
    SetSpan(span.first, span.last);
  }
}

gdi::rect SegmentControl::Extent() const {
  TW::Segment* segment = Segment();
  const Span data = segment != nullptr ? segment->DataSpan() : Span{};
  return {X(std::min(span_.first, data.first)) - kBracketWidth, 0, X(std::max(span_.last, data.last)) + kBracketWidth,
          GetSize().cy};
}

gdi::rect SegmentControl::KeyGlyph() const {
  const int x = X(Key());
  return {x - kKeyGlyphWidth / 2, 0, x + kKeyGlyphWidth - kKeyGlyphWidth / 2, GetSize().cy};
}

// Painting.

void SegmentControl::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  TW::Segment* segment = Segment();
  if (segment == nullptr) return;
  MyFC::SavedDCObjects saved(dc);
  PaintSpan(dc, *segment);
  const RowPictures& pictures = graph_->pictures();
  const int k = X(Key()) - kKeyGlyphWidth / 2;
  const MyFC::Glyph& key = segment->IsQueued()       ? pictures.key_queued
                           : segment->IsMaskEdited() ? pictures.key_edited
                                                     : pictures.key;
  key.DrawAt(dc, k, 0, MyFC::ALIGN_LEFT | MyFC::ALIGN_TOP);
  const int left = std::min(X(span_.first), k);
  const int right = std::max(X(span_.last) + 1, k + kKeyGlyphWidth);
  pictures.start_bracket.DrawAt(dc, left - kBracketWidth + 1, 0, MyFC::ALIGN_LEFT | MyFC::ALIGN_TOP);
  pictures.end_bracket.DrawAt(dc, right - 1, 0, MyFC::ALIGN_LEFT | MyFC::ALIGN_TOP);
}

// The computed frames, the span over them in the brushes of the segment's state, and its frame.
void SegmentControl::PaintSpan(gdi::device_context& dc, TW::Segment& segment) {
  const gdi::size s = GetSize();
  const int h = s.cy - 1;
  const Span data = segment.DataSpan();
  const gdi::rect d = CutToRow({X(data.first), 0, X(data.last) + 1, h}, s.cx, s.cy);
  gdi::FillSolidRect(dc, d, MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNHIGHLIGHT));
  gdi::FrameRect(dc, d, gdi::CreateSolidBrush(ui::GetSysColor(ui::COLOR_BTNSHADOW)));
  const gdi::rect span = CutToRow({X(span_.first), 0, X(span_.last) + 1, h}, s.cx, s.cy);
  const RowBrushes brushes = BrushesFor(segment.IsQueued(), segment.IsSelected(), graph_->pictures());
  // The patterns are anchored at the key frame.
  const gdi::point origin = GetOrigin();
  const gdi::point brush_origin = gdi::SetBrushOrgEx(dc, origin.x + X(Key()) + pattern_dx_, origin.y + pattern_dy_);
  gdi::FillRect(dc, span, brushes.span);
  gdi::FillRect(dc, gdi::intersect(span, d), brushes.computed);
  const bool focused = segment.IsActive() && trackline_->HasFocus();
  const gdi::brush frame = focused ? PatternBrush(trackline_->focus_pattern())
                                   : gdi::CreateSolidBrush(ui::GetSysColor(ui::COLOR_BTNSHADOW));
  gdi::FrameRect(dc, span, frame);
  gdi::SetBrushOrgEx(dc, brush_origin.x, brush_origin.y);
}

// Mouse on the row.

void SegmentControl::OnLeftDown(unsigned flags, gdi::point p) {
  MyFC::Container::OnLeftDown(flags, p);
  TW::Segment* segment = Segment();
  if (segment == nullptr) return;
  TW::Composition* comp = trackline_->Composition();
  if (!Extent().contains(p)) {
    comp->SelectOverlay(false);
    comp->SetActiveSegment(-1);
  } else if (KeyGlyph().contains(p) && !segment->IsQueued()) {
    if (segment->IsMaskEdited()) {
      segment->EndMaskEditing();
    } else {
      comp->SetActiveSegment(index_);
      comp->SetCurrentFrame(segment->KeyFrame());
      segment->BeginMaskEditing();
    }
  } else {
    comp->SetActiveSegment(index_);
  }
}

void SegmentControl::OnLeftDoubleClick(unsigned, gdi::point p) {
  TW::Segment* segment = Segment();
  if (segment == nullptr || !Extent().contains(p)) return;
  if (segment->IsQueued()) {
    segment->CancelProcessing();
  } else {
    segment->StartProcessing();
  }
}

// The first move's point decides, not the press point; one that has not left the press point
// begins nothing, as on the thumb line.
bool SegmentControl::OnBeginDrag(unsigned, gdi::point press, gdi::point p) {
  return IsBound() && p != press && Extent().contains(p);
}

int SegmentControl::DropIndexAt(gdi::point p) const {
  const gdi::point q = ToParent(p);
  const int k = MyFC::RoundToInt((q.y + trackline_->vert_offset() - kFirstRowTop) * (1.0 / kRowHeight));
  return std::clamp(k, 0, trackline_->Composition()->SegmentCount());
}

void SegmentControl::OnDrag(unsigned, gdi::point p) {
  graph_->EnableDropLine(true, index_);
  graph_->ShowDropLine();
  graph_->SetDropIndex(DropIndexAt(p));
  const int y = ToParent(p).y;
  const int h = graph_->GetSize().cy;
  trackline_->SetVertAutoScroll(y <= 32 ? y - 33 : y >= h - 14 ? y - (h - 15) : 0);
}

void SegmentControl::OnDrop(unsigned, gdi::point p) {
  graph_->HideDropLine();
  graph_->EnableDropLine(false, -1);
  trackline_->Composition()->MoveSegment(DropIndexAt(p));
  trackline_->AutoScroll(false);
  trackline_->SetVertAutoScroll(0);
}

// The brackets.

SegmentControl::Control::Control(SegmentControl& row, bool start, std::string tip)
    : row_(&row), start_(start), tip_(std::move(tip)), grab_(*row.trackline_) {}

gdi::rect SegmentControl::Control::GetBounds() const {
  if (!row_->IsBound()) return {};
  const int key = row_->X(row_->Key());
  if (start_) {
    const int m = std::min(row_->X(row_->span_.first), key - kKeyGlyphWidth / 2);
    return {m - 7, 1, m + 1, 14};
  }
  const int m = std::max(row_->X(row_->span_.last), key + kKeyGlyphWidth - kKeyGlyphWidth / 2);
  return {m, 1, m + kBracketWidth, 14};
}

void SegmentControl::Control::OnLeftDown(unsigned flags, gdi::point p) {
  MyFC::Control::OnLeftDown(flags, p);
  if (row_->IsBound()) row_->trackline_->Composition()->SetActiveSegment(row_->index_);
}

// As on the thumb line, only a move that leaves the press point begins a drag.
bool SegmentControl::Control::OnBeginDrag(unsigned, gdi::point press, gdi::point p) {
  TW::Segment* segment = row_->Segment();
  if (segment == nullptr || segment->IsQueued() || p == press) return false;
  grab_.Begin(ToParent(press).x, row_->X(start_ ? row_->span_.first : row_->span_.last));
  return true;
}

void SegmentControl::Control::OnDrag(unsigned, gdi::point p) {
  const int pointer_x = ToParent(p).x;
  const int f = grab_.FrameAt(pointer_x);
  const int key = row_->Key();
  TW::Composition* comp = row_->trackline_->Composition();
  if (start_) {
    row_->SetSpan(std::min(f, key), row_->span_.last);
    comp->SetShownFrame(row_->span_.first);
  } else {
    row_->SetSpan(row_->span_.first, std::max(f, key + 1));
    comp->SetShownFrame(row_->span_.last);
  }
  grab_.ScrollAt(pointer_x);
}

void SegmentControl::Control::OnDrop(unsigned, gdi::point) {
  TWTrackline* trackline = row_->trackline_;
  trackline->Composition()->SetShownFrame(trackline->CurrentFrame());
  row_->CommitSpan();
  grab_.End();
}

}  // namespace trackline
