#pragma once
// The mouse as Qt gives it: Qt's own press, moves and release into the widget under a window's
// client point (a child widget there, or the window's own), all of the top-level window's
// widgets taking part as they do for a user's mouse.
#include "platform/gdi/types.h"
#include "platform/ui/message.h"

namespace ui::test {

// Left button pressed at `from`, moved to `to` and released there.
void QtDrag(window_id window, gdi::point from, gdi::point to);
void QtClick(window_id window, gdi::point at);

}  // namespace ui::test
