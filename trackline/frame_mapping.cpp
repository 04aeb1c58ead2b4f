#include "trackline/internal/frame_mapping.h"

#include "widgets/pixel_math.h"

namespace trackline {

// visible_count is the room between the margins divided by the scale, so their ratio is the
// scale itself; where the ratio is 0 / 0 (an empty control, a strip exactly 30 pixels wide)
// the scale stands in, which keeps X finite and continuous.
bool StripMapping::HasRoom() const { return visible_count > 0.0 && width > 2 * kStripMargin; }

double StripMapping::FallbackScale() const { return scale > 0.0 ? scale : 1.0; }

int StripMapping::X(double f) const {
  const double room = width - 2 * kStripMargin;
  const double dx = HasRoom() ? (f - first_visible) * room / visible_count : (f - first_visible) * FallbackScale();
  return MyFC::RoundToInt(dx) + kStripMargin;
}

double StripMapping::F(double x) const {
  const double room = width - 2 * kStripMargin;
  const double df = HasRoom() ? (x - kStripMargin) * visible_count / room : (x - kStripMargin) / FallbackScale();
  return df + first_visible;
}

int StripMapping::FrameAt(double x) const { return MyFC::RoundToInt(F(x)); }

int NavigatorMapping::N(double f) const {
  const double room = width - 2 * kStripMargin;
  if (length <= 0.0) return kStripMargin;
  return MyFC::RoundToInt(room * f / length) + kStripMargin;
}

double NavigatorMapping::M(double x) const {
  const double room = width - 2 * kStripMargin;
  if (room <= 0.0) return 0.0;
  return (x - kStripMargin) * length / room;
}

}  // namespace trackline
