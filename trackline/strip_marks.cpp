#include "trackline/internal/strip_marks.h"

namespace trackline {

gdi::rect LeftAt(int x, int top, gdi::size s) { return {x, top, x + s.cx, top + s.cy}; }

gdi::rect RightAt(int x, int top, gdi::size s) { return LeftAt(x - s.cx, top, s); }

gdi::rect CentredAt(int x, int top, gdi::size s) { return LeftAt(x - s.cx / 2, top, s); }

ThumbLineMarks ThumbLineMarksOf(const TracklineState& state) {
  if (state.IsEmpty()) return {};
  const StripMapping map = state.TimeMapping();
  const Span area = state.WorkArea();
  const int xa = map.X(area.first);
  const int xb = map.X(area.last);
  ThumbLineMarks marks;
  marks.start_bracket = RightAt(xa, 3, kBracketGlyph);
  marks.end_bracket = LeftAt(xb, 3, kBracketGlyph);
  if (xb - xa > kGripRoom) marks.grip = CentredAt(map.X((area.first + area.last) * 0.5), 4, kGripGlyph);
  marks.thumb = CentredAt(map.X(state.TimePosition()), -1, kThumbGlyph);
  return marks;
}

gdi::rect RulerThumbOf(const TracklineState& state) {
  if (state.IsEmpty()) return {};
  return CentredAt(state.TimeMapping().X(state.TimePosition()), -1, kThumbGlyph);
}

NavigatorMarks NavigatorMarksOf(const TracklineState& state) {
  if (state.IsEmpty()) return {};
  const NavigatorMapping map = state.OverviewMapping();
  const int xs = map.N(state.first_visible_frame());
  const int xe = map.N(state.first_visible_frame() + state.visible_frame_count());
  return {RightAt(xs, 0, kNavHandleGlyph), LeftAt(xe, 0, kNavHandleGlyph), {xs, 0, xe, 8},
          CentredAt(map.N(state.TimePosition()), 0, kNavThumbGlyph)};
}

}  // namespace trackline
