#include "trackline/internal/mark_drag.h"

#include "trackline/internal/work_area_drag.h"

namespace trackline {

int MarkDrag::MarkX() const {
  const StripMapping map = state_->TimeMapping();
  switch (mark_) {
    case Mark::start_bracket:
    case Mark::grip: return map.X(state_->WorkArea().first);
    case Mark::end_bracket: return map.X(state_->WorkArea().last);
    case Mark::thumb: break;
  }
  return map.X(state_->TimePosition());
}

bool MarkDrag::Begin(int press_x) {
  if (state_->IsEmpty()) return false;
  grab_.Begin(press_x, MarkX());
  length_ = state_->WorkArea().last - state_->WorkArea().first;
  return true;
}

void MarkDrag::Drag(int x) {
  const StripMapping map = state_->TimeMapping();
  const int mark_x = grab_.MarkX(x);
  const Span area = state_->WorkArea();
  const int n = state_->FrameRange().last;
  int pointer_x = x;
  switch (mark_) {
    case Mark::start_bracket: {
      const Span moved = DragStartBracket(map, mark_x, area);
      state_->SetWorkAreaPosition(moved.first, moved.last);
      break;
    }
    case Mark::end_bracket: {
      const Span moved = DragEndBracket(map, mark_x, area, n);
      state_->SetWorkAreaPosition(moved.first, moved.last);
      break;
    }
    case Mark::grip: {
      const GripPlace place = DragGrip(map, mark_x, length_, n);
      state_->SetWorkAreaPosition(place.area.first, place.area.last);
      pointer_x = grab_.PointerX(place.x);
      break;
    }
    case Mark::thumb: state_->SetTimePosition(map.FrameAt(mark_x)); break;
  }
  grab_.ScrollAt(pointer_x);
}

void MarkDrag::Drop() {
  if (mark_ != Mark::thumb) state_->CommitWorkArea();
  grab_.End();
  if (mark_ == Mark::thumb) state_->SetCurrentFrame(state_->TimePosition());
}

}  // namespace trackline
