#pragma once
// A vertical dotted line in XOR mode: drawing it twice restores the picture.
#include "platform/gdi/device_context.h"

namespace MyFC {

// At column x from the smaller to the larger of y1 and y2 (the lower end excluded), every
// second pixel from the top one.
void DrawDottedXorLine(gdi::device_context& dc, int x, int y1, int y2, gdi::colorref color);

}  // namespace MyFC
