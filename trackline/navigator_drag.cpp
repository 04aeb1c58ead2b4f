#include "trackline/internal/navigator_drag.h"

#include <algorithm>

#include "widgets/pixel_math.h"

namespace trackline {

bool NavigatorDrag::Begin(int press_x) {
  if (state_->IsEmpty()) return false;
  const NavigatorMapping map = state_->OverviewMapping();
  const double start = state_->first_visible_frame();
  const double end = start + state_->visible_frame_count();
  grab_x_ = press_x;
  switch (mark_) {
    case NavigatorMark::start_handle:
    case NavigatorMark::bar: start_x_ = map.N(start); break;
    case NavigatorMark::end_handle: start_x_ = map.N(end); break;
    case NavigatorMark::thumb: start_x_ = map.N(state_->TimePosition()); break;
  }
  BeginHandle();
  return true;
}

void NavigatorDrag::BeginHandle() {
  const NavigatorMapping map = state_->OverviewMapping();
  const double start = state_->first_visible_frame();
  const double end = start + state_->visible_frame_count();
  // The frames of the visible width at the greatest scale.
  const double least_frames = state_->visible_width() / kMaxScale;
  if (mark_ == NavigatorMark::start_handle) {
    fixed_end_ = end;
    least_x_ = kStripMargin;
    greatest_x_ = map.N(end - least_frames);
  } else if (mark_ == NavigatorMark::end_handle) {
    fixed_end_ = start;
    least_x_ = map.N(start + least_frames);
    greatest_x_ = state_->StripWidth() - kStripMargin;
  }
}

void NavigatorDrag::Drag(int x) {
  const int mark_x = x + start_x_ - grab_x_;
  switch (mark_) {
    case NavigatorMark::start_handle: DragStartHandle(mark_x); break;
    case NavigatorMark::end_handle: DragEndHandle(mark_x); break;
    case NavigatorMark::bar: state_->SetScrollPosition(state_->OverviewMapping().M(mark_x)); break;
    case NavigatorMark::thumb:
      state_->SetTimePosition(MyFC::RoundToInt(state_->OverviewMapping().M(mark_x)));
      break;
  }
}

void NavigatorDrag::DragStartHandle(int x) {
  const double f = state_->OverviewMapping().M(std::min(std::max(x, least_x_), greatest_x_));
  const double e = fixed_end_;
  state_->SetScale(e > f ? state_->visible_width() / (e - f) : kMaxScale);
  state_->SetScrollPosition(e - state_->visible_frame_count());
}

void NavigatorDrag::DragEndHandle(int x) {
  const double d = state_->OverviewMapping().M(std::min(std::max(x, least_x_), greatest_x_)) - fixed_end_;
  state_->SetScale(d > 0.0 ? state_->visible_width() / d : kMaxScale);
  state_->SetScrollPosition(fixed_end_);
}

void NavigatorDrag::Drop() {
  if (mark_ == NavigatorMark::thumb) state_->SetCurrentFrame(state_->TimePosition());
}

}  // namespace trackline
