#pragma once
// Mixing colours in Windows colour values.
#include "platform/gdi/types.h"

namespace MyFC {

// Each channel (a + b) / 2, truncated; the high byte 0.
gdi::colorref BlendColors(gdi::colorref a, gdi::colorref b);
// The same of two system colours given by their indexes.
gdi::colorref BlendSysColors(int i, int j);

}  // namespace MyFC
