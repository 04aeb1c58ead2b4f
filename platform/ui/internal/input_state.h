#pragma once
// Inside the layer: where the keyboard and the mouse stand, as routing keeps it (input.h has
// what the program asks of it). UI thread only.
#include "platform/gdi/types.h"
#include "platform/ui/message.h"

namespace ui::detail {

// Each answers the window that had it before.
window_id exchange_capture(window_id window);
window_id exchange_focus(window_id window);
// A window going away keeps neither the capture (released as ReleaseCapture does), the focus
// nor the pointer.
void forget_window(window_id window);
// No capture, focus or key held, the pointer at 0,0, no click to double.
void forget_input();
// A mouse move to `screen` was taken: whether the pointer stood elsewhere at the last one.
bool mouse_moved_to(gdi::point screen);

}  // namespace ui::detail
