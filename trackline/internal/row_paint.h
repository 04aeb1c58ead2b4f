#pragma once
// Helpers of the graph's rows for painting spans of frames.
#include <memory>

#include "platform/gdi/objects.h"
#include "platform/gdi/types.h"
#include "trackline/resources/trackline_resources.h"

namespace trackline {

// Deep into a long composition a span reaches millions of pixels past its row; it is cut just
// outside the row first, where a frame drawn around it cannot be seen.
inline gdi::rect CutToRow(const gdi::rect& r, int width, int height) {
  return gdi::intersect(r, {-1, -1, width + 1, height + 1});
}

inline gdi::brush PatternBrush(std::shared_ptr<const gdi::surface> tile) {
  return {gdi::brush_kind::pattern, 0, std::move(tile)};
}

// One of the library's pattern tiles; a blank pixel when it is missing.
inline std::shared_ptr<const gdi::surface> LoadPattern(const char* name) {
  const ui::Picture* picture = TracklineResources().LoadBitmap(name);
  return std::make_shared<const gdi::surface>(picture != nullptr ? picture->image : gdi::surface(1, 1));
}

}  // namespace trackline
