#include "compositor/merge_details.h"

#include <cmath>

namespace {

constexpr double kShiftTolerance = 2.220446049250313e-15;

bool same_colour(const img::bgra& a, const img::bgra& b) { return a == b; }

bool same_numbers(const types::basic_affine<double>& a, const types::basic_affine<double>& b) {
  return a.x == b.x && a.y == b.y && a.xx == b.xx && a.xy == b.xy && a.yx == b.yx && a.yy == b.yy;
}

// The whole number nearest to v when v is within the tolerance of one that the samplers can
// negate in 32 bits; the check keeps a huge or non-finite translation from an unchecked cast.
bool whole_number(double v, std::int32_t& out) {
  const double nearest = std::nearbyint(v);
  if (!(std::fabs(nearest) <= INT32_MAX)) return false;
  if (!(std::fabs(v - nearest) <= kShiftTolerance)) return false;
  out = static_cast<std::int32_t>(nearest);
  return true;
}

bool is_plain_identity(const types::basic_affine<double>& t) {
  IntegerShift shift;
  return is_integer_shift(t, &shift) && shift.sx == 0 && shift.sy == 0;
}

}  // namespace

bool same_composite_style(const MergeDetails& a, const MergeDetails& b) {
  if (a.Underlay != b.Underlay || a.Overlay != b.Overlay || a.Mask != b.Mask) return false;
  if (a.Mask && (a.InverseMask != b.InverseMask || !same_colour(a.MaskColor, b.MaskColor) ||
                 a.MaskOpacity != b.MaskOpacity || a.Interpolation != b.Interpolation)) {
    return false;
  }
  if (a.Overlay && (a.OverlayOpacity != b.OverlayOpacity || a.Interpolation != b.Interpolation)) {
    return false;
  }
  return a.Underlay || same_colour(a.Background, b.Background);
}

bool same_merge_details(const MergeDetails& a, const MergeDetails& b) {
  if (!same_composite_style(a, b)) return false;
  if (a.Width != b.Width || a.Height != b.Height) return false;
  if (a.Underlay) {
    if (a.UnderlayFile != b.UnderlayFile || !same_numbers(a.UnderlayTransform, b.UnderlayTransform)) {
      return false;
    }
    // A moved or resampled underlay can uncover the background and depends on the sampling.
    if (!is_plain_identity(a.UnderlayTransform) &&
        (!same_colour(a.Background, b.Background) || a.Interpolation != b.Interpolation)) {
      return false;
    }
  }
  if (a.Overlay && (a.OverlayFile != b.OverlayFile ||
                    !same_numbers(a.OverlayTransform, b.OverlayTransform) ||
                    a.AlphaInterpretation != b.AlphaInterpretation)) {
    return false;
  }
  return !a.Mask || (a.MaskImage == b.MaskImage && same_numbers(a.MaskTransform, b.MaskTransform));
}

bool is_plain_underlay(const MergeDetails& request) {
  return request.Underlay && !request.Overlay && !request.Mask &&
         is_plain_identity(request.UnderlayTransform);
}

bool is_integer_shift(const types::basic_affine<double>& t, IntegerShift* shift) {
  if (!(std::fabs(t.xx - 1) <= kShiftTolerance) || !(std::fabs(t.xy) <= kShiftTolerance) ||
      !(std::fabs(t.yx) <= kShiftTolerance) || !(std::fabs(t.yy - 1) <= kShiftTolerance)) {
    return false;
  }
  IntegerShift found;
  if (!whole_number(t.x, found.sx) || !whole_number(t.y, found.sy)) return false;
  if (shift != nullptr) *shift = found;
  return true;
}
