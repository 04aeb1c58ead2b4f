#include "trackline/internal/mark_grab.h"

#include "trackline/internal/auto_scroll_step.h"

namespace trackline {

void MarkGrab::ScrollAt(int pointer_x) {
  state_->SetHorzAutoScroll(AutoScrollStep(pointer_x, state_->TimeMapping().width));
}

void MarkGrab::End() {
  state_->AutoScroll(false);
  state_->SetHorzAutoScroll(0);
}

}  // namespace trackline
