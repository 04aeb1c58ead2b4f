#pragma once
// The face of the framework's small buttons and bars: the face colour with a 1-pixel 3-D edge,
// raised (light top and left) or sunken (dark top and left).
#include "platform/gdi/device_context.h"

namespace MyFC {

void DrawButtonFace(gdi::device_context& dc, const gdi::rect& area, bool sunken);

}  // namespace MyFC
