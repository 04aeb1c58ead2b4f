#pragma once
// Text in a device context: metrics and extents of the selected font, TextOut and DrawText.
// Glyphs are anti-aliased (their grey-level coverage blended over what lies below, in the
// opaque and the transparent background mode alike); under the XOR and NOT-XOR raster
// operations, where a blend means nothing, they are drawn monochrome with that operation.
// Text is UTF-8.
#include <string_view>

#include "platform/gdi/device_context.h"

namespace gdi {

struct text_metrics {
  int tmHeight = 0;  // ascent + descent
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;  // tmHeight minus the em size
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
};

// DrawText formats. Text is always laid out on one line.
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_TOP = 0x0;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;

TWGDI_API bool GetTextMetrics(const device_context& dc, text_metrics* metrics);
// Width: the sum of the glyph advances (no kerning, as in Windows); height: tmHeight.
TWGDI_API size GetTextExtentPoint32(const device_context& dc, std::string_view text);
// (x, y) is the top left corner of the text's cell; in the opaque mode the cell is filled with
// the background colour first.
TWGDI_API bool TextOut(device_context& dc, int x, int y, std::string_view text);
// Places the line in the rectangle by the format and clips it there unless DT_NOCLIP; with
// DT_END_ELLIPSIS a line too wide ends in "..." where it still fits. Answers the text height.
TWGDI_API int DrawText(device_context& dc, std::string_view text, const rect& area, unsigned format);

}  // namespace gdi
