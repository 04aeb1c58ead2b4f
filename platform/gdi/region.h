#pragma once
// A region: a set of pixels kept as disjoint rectangles. Windows' region calls, by value.
#include <vector>

#include "platform/gdi/export.h"
#include "platform/gdi/types.h"

namespace gdi {

// What CombineRgn and the other region calls answer about the result.
inline constexpr int ERROR_REGION = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// The combinations of CombineRgn.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

class TWGDI_API region {
 public:
  region() = default;
  explicit region(const rect& r);

  [[nodiscard]] const std::vector<rect>& rects() const { return rects_; }
  [[nodiscard]] bool empty() const { return rects_.empty(); }
  [[nodiscard]] bool contains(point p) const;
  [[nodiscard]] rect bounds() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  [[nodiscard]] int kind() const;

  void unite(const region& other);
  void subtract(const region& other);
  void intersect_with(const region& other);
  void offset(int dx, int dy);

 private:
  std::vector<rect> rects_;  // disjoint, none empty
};

TWGDI_API region CreateRectRgn(int left, int top, int right, int bottom);
// dest = a combined with b (b is ignored for RGN_COPY); answers the kind of the result.
TWGDI_API int CombineRgn(region& dest, const region& a, const region& b, int mode);
// The bounding box (all zeros for an empty region) and the kind.
TWGDI_API int GetRgnBox(const region& r, rect* box);
TWGDI_API bool PtInRegion(const region& r, int x, int y);
TWGDI_API bool RectInRegion(const region& r, const rect& area);
TWGDI_API int OffsetRgn(region& r, int dx, int dy);

}  // namespace gdi
