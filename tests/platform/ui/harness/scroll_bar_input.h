#pragma once
// The test harness's hands on a scroll-bar control: what the user sees of it and does to it.
#include "platform/ui/message.h"

namespace ui::test {

// The shown scroll-bar control of that direction among the window's descendants, the first in
// creation order; 0 when there is none.
window_id ShownScrollBar(window_id window, bool vertical);
// Whether the bar shows enabled, as the user sees it.
bool ScrollBarEnabled(window_id bar);
// One line along the bar, as a click on its arrow gives (forward: right or down).
void ScrollLine(window_id bar, bool forward = true);
// The thumb pressed and dragged to `position`; ReleaseThumb lets it go there.
void DragThumb(window_id bar, int position);
void ReleaseThumb(window_id bar);

}  // namespace ui::test
