#pragma once
// The display colours the Display menu offers, numbered as its items are, and the conversion
// between the pixel byte order the view keeps (blue, green, red, 0) and Windows colour values
// (red in the low byte) that the system colours and the colour dialog use.
#include "image/pixel.h"
#include "platform/gdi/types.h"

// Black, blue, green, red and white are 0 to 4.
inline constexpr int system_display_color = 5;
// What FindDisplayColor answers for a colour that is none of the six.
inline constexpr int custom_display_color = 6;

// Any index but 0 to 4 gives the system's application-workspace colour, read now: the user may
// have changed it since the last call.
[[nodiscard]] img::bgra GetDisplayColor(int index);
// The first index 0 to 5 whose colour equals `colour` in all four bytes, else 6.
[[nodiscard]] int FindDisplayColor(const img::bgra& colour);

// The fourth byte is 0.
[[nodiscard]] img::bgra DisplayColorFromColorref(gdi::colorref value);
[[nodiscard]] gdi::colorref ColorrefFromDisplayColor(const img::bgra& colour);
