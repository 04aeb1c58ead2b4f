#pragma once
// Where the strips' draggable marks lie, in each strip's own coordinates: the thumb line's
// brackets, grip and thumb, the ruler's invisible thumb and the navigator's handles, bar and
// thumb. A mark's rectangle is its glyph's. While the control is empty every mark's rectangle
// is empty, so nothing can be hit and nothing is computed from the empty control's numbers.
#include "platform/gdi/types.h"
#include "trackline/internal/trackline_state.h"

namespace trackline {

inline constexpr gdi::size kThumbGlyph{11, 14};
inline constexpr gdi::size kBracketGlyph{7, 10};
inline constexpr gdi::size kGripGlyph{13, 9};
inline constexpr gdi::size kNavThumbGlyph{7, 9};
inline constexpr gdi::size kNavHandleGlyph{7, 9};
inline constexpr gdi::size kNavWorkAreaGlyph{5, 5};
// The work area shows its grip only when it is wider than the grip and 4 pixels.
inline constexpr int kGripRoom = kGripGlyph.cx + 4;

// A glyph's rectangle with its left edge, right edge or centre at x, its top at `top`.
gdi::rect LeftAt(int x, int top, gdi::size s);
gdi::rect RightAt(int x, int top, gdi::size s);
gdi::rect CentredAt(int x, int top, gdi::size s);

struct ThumbLineMarks {
  gdi::rect start_bracket;
  gdi::rect end_bracket;
  gdi::rect grip;
  gdi::rect thumb;
};
ThumbLineMarks ThumbLineMarksOf(const TracklineState& state);

// The ruler's thumb: the thumb line's thumb over the ruler's own width.
gdi::rect RulerThumbOf(const TracklineState& state);

struct NavigatorMarks {
  gdi::rect start_handle;
  gdi::rect end_handle;
  gdi::rect bar;
  gdi::rect thumb;
};
NavigatorMarks NavigatorMarksOf(const TracklineState& state);

}  // namespace trackline
