#pragma once
// Where the thumb line's work-area marks go while dragged: the brackets keep at least one frame
// between them and stay inside the composition [0, n]; the grip keeps the length.
#include "model/types/span.h"
#include "trackline/internal/frame_mapping.h"

namespace trackline {

// The work area with its start bracket's mark at x.
Span DragStartBracket(const StripMapping& map, int x, Span area);
// The work area with its end bracket's mark at x, for a composition of n frames.
Span DragEndBracket(const StripMapping& map, int x, Span area, int n);

struct GripPlace {
  Span area;
  int x = 0;  // the mark's x after clamping, for the auto-scroll rule
};
// The work area of `length` frames with the grip's start mark at x.
GripPlace DragGrip(const StripMapping& map, int x, int length, int n);

}  // namespace trackline
