#include "trackline/internal/trackline_state.h"

#include <algorithm>

#include "widgets/pixel_math.h"

namespace trackline {

namespace {

// The strips that show the scrolled time.
constexpr unsigned kTimeStrips = kNavigator | kThumbLine | kTimeRuler | kOverlayRow | kTimeGraph;

ui::SCROLLINFO RecordFor(int content, int visible, int offset) {
  ui::SCROLLINFO info;
  info.fMask = ui::SIF_ALL | ui::SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = content;
  // One more than the range when everything fits, so the bar shows disabled, not hidden.
  const int page = visible == content ? visible + 1 : visible;
  info.nPage = static_cast<std::uint32_t>(std::max(page, 0));
  info.nPos = offset;
  info.nTrackPos = offset;
  return info;
}

// The new offset a scroll bar's notification asks for; false for codes above SB_ENDSCROLL.
bool ScrollTarget(unsigned code, int position, int offset, int line, int page, int end, int* target) {
  switch (code) {
    case ui::SB_LINEUP: *target = offset - line; return true;
    case ui::SB_LINEDOWN: *target = offset + line; return true;
    case ui::SB_PAGEUP: *target = offset - page; return true;
    case ui::SB_PAGEDOWN: *target = offset + page; return true;
    case ui::SB_THUMBPOSITION:
    case ui::SB_THUMBTRACK: *target = position; return true;
    case ui::SB_TOP: *target = 0; return true;
    case ui::SB_BOTTOM: *target = end; return true;
    case ui::SB_ENDSCROLL: *target = offset; return true;
    default: return false;
  }
}

}  // namespace

// The composition's events and the control's own reactions to attaching one.

void TracklineState::SetComposition(TW::Composition* composition) {
  if (composition_ != nullptr) Detach();
  composition_ = composition;
  if (composition_ == nullptr) return;
  composition_->SetEventListener(this);
  if (TW::Overlay* overlay = composition_->Overlay()) overlay->SetEventListener(OverlayListener());
  if (!composition_->IsEmpty()) Reset();
}

// The segments keep no listener of the control either: the control may be freed next.
void TracklineState::Detach() {
  composition_->SetEventListener(nullptr);
  if (TW::Overlay* overlay = composition_->Overlay()) overlay->SetEventListener(nullptr);
  if (!composition_->IsEmpty()) Closed();
  ReleaseRows();
}

void TracklineState::Reset() {
  UpdateVisibleWidth();
  UpdateContentWidth();
  ScrollToPixel(0);
  SetScale(GetFitScale());
  UpdateVisibleHeight();
  UpdateGraphHeight();
  SetVertScrollPosition(0);
  RefreshGraph();
  const Span area = composition_->WorkArea();
  SetWorkAreaPosition(area.first, area.last);
  SetTimePosition(CurrentFrame());
}

void TracklineState::Closed() {
  scale_ = 1.0;
  horz_offset_ = -1;
  vert_offset_ = -1;
  time_position_ = -1;
  work_area_ = {0, 0};
  RefreshGraph();
  UpdateContentWidth();
  UpdateGraphHeight();
  Repaint(kWholeControl);
}

void TracklineState::StartFrameChanged() {
  UpdateRulerStep();
  Repaint(kTimeRuler);
}

void TracklineState::WorkAreaChanged() {
  if (IsEmpty()) return;
  const Span area = composition_->WorkArea();
  SetWorkAreaPosition(area.first, area.last);
  Repaint(kTimeGraph);
}

void TracklineState::CurrentFrameChanged() {
  if (IsEmpty()) return;
  SetTimePosition(CurrentFrame());
  Repaint(kTimeStrips);
}

void TracklineState::ShownFrameChanged() {
  if (!IsEmpty()) Repaint(kTimeStrips);
}

void TracklineState::SegmentsChanged() {
  if (IsEmpty()) return;
  UpdateGraphHeight();
  RefreshGraph();
  Repaint(kTimeGraph);
}

void TracklineState::ActiveSegmentChanged() {
  if (!IsEmpty()) Repaint(kTimeGraph);
}

void TracklineState::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  UpdateVisibleWidth();
  UpdateVisibleHeight();
}

// Reading and moving through the model.

bool TracklineState::IsEmpty() const { return composition_ == nullptr || composition_->IsEmpty(); }

Span TracklineState::FrameRange() const {
  if (IsEmpty()) return {0, 0};
  return {0, composition_->Length()};
}

int TracklineState::CurrentFrame() const { return IsEmpty() ? 0 : composition_->CurrentFrame(); }

void TracklineState::SetCurrentFrame(int frame) {
  if (!IsEmpty()) composition_->SetCurrentFrame(frame);
}

int TracklineState::ShownFrame() const { return IsEmpty() ? 0 : composition_->ShownFrame(); }

void TracklineState::SetShownFrame(int frame) {
  if (!IsEmpty()) composition_->SetShownFrame(frame);
}

void TracklineState::SetTimePosition(int frame) {
  if (IsEmpty()) return;
  const int n = FrameRange().last;
  frame = std::max(std::min(frame, n - 1), 0);
  if (frame == time_position_) return;
  composition_->SetShownFrame(frame);
  time_position_ = frame;
  Repaint(kThumbLine | kNavigator);
}

Span TracklineState::WorkArea() const { return IsEmpty() ? Span{0, 0} : work_area_; }

void TracklineState::SetWorkAreaPosition(int first, int last) {
  if (work_area_ == Span{first, last}) return;
  work_area_ = {first, last};
  Repaint(kThumbLine | kNavigator);
}

void TracklineState::CommitWorkArea() {
  if (!IsEmpty()) composition_->SetWorkArea(work_area_);
}

// Scale and scrolling.

double TracklineState::GetFitScale() const {
  if (IsEmpty() || visible_width_ <= 0 || composition_->Length() <= 0) return 1.0;
  return static_cast<double>(visible_width_) / composition_->Length();
}

void TracklineState::SetScale(double s) {
  if (IsEmpty() || following_scale_) return;
  const double fit = GetFitScale();
  // The upper bound first: with few frames in a wide control the fit scale wins.
  if (s > kMaxScale) s = kMaxScale;
  if (!(s >= fit)) s = fit;
  if (s == scale_) return;
  const int current = composition_->CurrentFrame();
  const int x = TimeMapping().X(current);
  scale_ = s;
  first_visible_ = horz_offset_ / s;
  UpdateRulerStep();
  SyncSlider();
  Repaint(kNavigator | kThumbLine | kOverlayRow | kTimeGraph);
  UpdateContentWidth();
  UpdateVisibleWidth();
  // The current frame keeps its x, unless the scroll position has to be clamped.
  SetScrollPosition(current + first_visible_ - TimeMapping().F(x));
}

void TracklineState::SyncSlider() {
  const bool outer = following_scale_;
  following_scale_ = true;
  FollowScale();
  following_scale_ = outer;
}

void TracklineState::SetScrollPosition(double first) {
  if (IsEmpty()) return;
  const double max = composition_->Length() - visible_count_;
  if (first > max) first = max;
  if (!(first >= 0.0)) first = 0.0;
  if (first == first_visible_) return;
  first_visible_ = first;
  horz_offset_ = MyFC::TruncToInt(first * scale_);
  UpdateHorzScrollBar();
  Repaint(kTimeStrips);
}

void TracklineState::ScrollToPixel(int pixels) {
  if (!IsEmpty()) SetScrollPosition(pixels / scale_ + 0.0);
}

void TracklineState::SetVertScrollPosition(int y) {
  if (IsEmpty()) return;
  const int max = graph_height_ - visible_graph_height_;
  y = std::max(std::min(y, max), 0);
  if (y == vert_offset_) return;
  vert_offset_ = y;
  UpdateVertScrollBar();
  Repaint(kTimeGraph);
}

void TracklineState::UpdateContentWidth() {
  if (IsEmpty()) {
    content_width_ = 0;
    frame_count_ = 0.0;
  } else {
    frame_count_ = composition_->Length();
    content_width_ = MyFC::TruncToInt(frame_count_ * scale_);
  }
  SyncSlider();
  SetScrollPosition(first_visible_);
  UpdateHorzScrollBar();
}

void TracklineState::UpdateVisibleWidth() {
  if (IsEmpty()) {
    visible_width_ = 0;
    visible_count_ = 0.0;
  } else {
    visible_width_ = StripWidth() - 2 * kStripMargin;
    visible_count_ = visible_width_ / scale_;
  }
  SetScale(scale_);
  SyncSlider();
  SetScrollPosition(first_visible_);
  UpdateHorzScrollBar();
}

void TracklineState::UpdateGraphHeight() {
  graph_height_ = IsEmpty() ? 0 : 14 * composition_->SegmentCount() + 16;
  SetVertScrollPosition(vert_offset_);
  UpdateVertScrollBar();
}

void TracklineState::UpdateVisibleHeight() {
  // The graph spans from y = 37 to 12 pixels above the bottom; its first 18 rows do not scroll.
  visible_graph_height_ = IsEmpty() ? 0 : height_ - 49 - 18;
  SetVertScrollPosition(vert_offset_);
  UpdateVertScrollBar();
}

void TracklineState::UpdateHorzScrollBar() {
  ShowHorzScrollInfo(RecordFor(content_width_, visible_width_, horz_offset_));
}

void TracklineState::UpdateVertScrollBar() {
  ShowVertScrollInfo(RecordFor(graph_height_, visible_graph_height_, vert_offset_));
}

void TracklineState::OnHorzScroll(unsigned code, int position) {
  int target = 0;
  if (ScrollTarget(code, position, horz_offset_, kHorzLineStep, visible_width_,
                   content_width_ - visible_width_, &target)) {
    ScrollToPixel(target);
  }
}

void TracklineState::OnVertScroll(unsigned code, int position) {
  int target = 0;
  if (ScrollTarget(code, position, vert_offset_, kVertLineStep, visible_graph_height_,
                   graph_height_ - visible_graph_height_, &target)) {
    SetVertScrollPosition(target);
  }
}

// Auto-scroll while a strip drags near an edge.

void TracklineState::SetHorzAutoScroll(int step) {
  horz_step_ = step;
  EnableAutoScrollTimer(step != 0);
}

void TracklineState::SetVertAutoScroll(int step) {
  vert_step_ = step;
  EnableAutoScrollTimer(step != 0);
}

void TracklineState::AutoScroll(bool resend) {
  if (horz_step_ != 0) {
    ScrollToPixel(horz_offset_ + horz_step_);
    if (resend) ResendMouseMove();
  }
  if (vert_step_ != 0) {
    SetVertScrollPosition(vert_offset_ + vert_step_);
    if (resend) ResendMouseMove();
  }
}

StripMapping TracklineState::TimeMapping() const {
  return {first_visible_, visible_count_, scale_, StripWidth()};
}

NavigatorMapping TracklineState::OverviewMapping() const { return {frame_count_, StripWidth()}; }

}  // namespace trackline
