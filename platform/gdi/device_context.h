#pragma once
// A software device context: drawing calls aimed at one surface, with the state that Windows
// keeps in a context (selected objects, colours, modes, clip, origins). It can record the
// StretchDIBits calls made on it, which is how tests see what the code above passed without
// looking at pixels.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/export.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace gdi {

// The arguments of one StretchDIBits call, as recorded.
struct stretch_dib_call {
  int x_dest = 0;
  int y_dest = 0;
  int dest_width = 0;
  int dest_height = 0;
  int x_src = 0;
  int y_src = 0;
  int src_width = 0;
  int src_height = 0;
  const void* bits = nullptr;
  bitmap_info_header header;
  unsigned usage = 0;
  std::uint32_t rop = 0;
};

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Raster operations of pens and shapes (ROP2).
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_COPYPEN = 13;

// Stretch modes of StretchDIBits.
inline constexpr int COLORONCOLOR = 3;  // the nearest source pixel
inline constexpr int HALFTONE = 4;      // the average of the source area

// Everything SaveDC keeps and RestoreDC brings back.
struct dc_state {
  pen current_pen;
  brush current_brush{brush_kind::solid, RGB(255, 255, 255), nullptr};
  font current_font;
  colorref text_color = RGB(0, 0, 0);
  colorref bk_color = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretch_mode = COLORONCOLOR;
  std::optional<region> clip;  // device coordinates; none: the whole surface
  point window_origin;         // the logical point drawn at the device origin
  point brush_origin;          // device coordinates of a pattern's first pixel
  point position;              // of MoveToEx and LineTo, logical
};

class TWGDI_API device_context {
 public:
  explicit device_context(surface& target) : target_(&target) {}

  [[nodiscard]] surface& target() const { return *target_; }
  [[nodiscard]] dc_state& state() { return state_; }
  [[nodiscard]] const dc_state& state() const { return state_; }

  // A clip set by the owner of the context (a window's update region), in device
  // coordinates; the clip of SelectClipRgn applies within it.
  void set_system_clip(std::optional<region> clip) { system_clip_ = std::move(clip); }
  // The device rectangles drawing may touch: the surface, the system clip and the clip.
  [[nodiscard]] std::vector<rect> visible_rects() const;
  // Logical to device coordinates.
  [[nodiscard]] point to_device(point logical) const {
    return {logical.x - state_.window_origin.x, logical.y - state_.window_origin.y};
  }
  [[nodiscard]] rect to_device(const rect& logical) const {
    return logical.offset(-state_.window_origin.x, -state_.window_origin.y);
  }

  int save();
  bool restore(int saved);

  // While on, every StretchDIBits call is appended to the log before it draws.
  void record_calls(bool on) { recording_ = on; }
  [[nodiscard]] bool recording() const { return recording_; }
  [[nodiscard]] const std::vector<stretch_dib_call>& stretch_dib_calls() const { return stretch_dib_calls_; }
  void log(const stretch_dib_call& call) { stretch_dib_calls_.push_back(call); }

 private:
  surface* target_;
  dc_state state_;
  std::optional<region> system_clip_;
  std::vector<dc_state> saved_;
  bool recording_ = false;
  std::vector<stretch_dib_call> stretch_dib_calls_;
};

// Selecting an object answers the one it replaced.
TWGDI_API pen SelectObject(device_context& dc, const pen& p);
TWGDI_API brush SelectObject(device_context& dc, const brush& b);
TWGDI_API font SelectObject(device_context& dc, const font& f);
// Each answers the previous value.
TWGDI_API colorref SetTextColor(device_context& dc, colorref color);
TWGDI_API colorref SetBkColor(device_context& dc, colorref color);
TWGDI_API int SetBkMode(device_context& dc, int mode);
TWGDI_API int SetROP2(device_context& dc, int rop2);
TWGDI_API int SetStretchBltMode(device_context& dc, int mode);
TWGDI_API point SetWindowOrgEx(device_context& dc, int x, int y);
TWGDI_API point SetBrushOrgEx(device_context& dc, int x, int y);
// Null removes the clip. The region is in device coordinates and is copied. Answers its kind.
TWGDI_API int SelectClipRgn(device_context& dc, const region* clip);
// The bounding box of what can be drawn, in logical coordinates; answers its kind.
TWGDI_API int GetClipBox(const device_context& dc, rect* box);
// SaveDC answers a level for RestoreDC; RestoreDC(-1) restores the last one saved.
TWGDI_API int SaveDC(device_context& dc);
TWGDI_API bool RestoreDC(device_context& dc, int saved);

// Shapes. FillRect, FrameRect, FillSolidRect and Draw3dRect paint as they are (the raster
// operation applies to pens and the shapes below them: LineTo, Ellipse).
TWGDI_API void FillRect(device_context& dc, const rect& area, const brush& b);
TWGDI_API void FrameRect(device_context& dc, const rect& area, const brush& b);
TWGDI_API void FillSolidRect(device_context& dc, const rect& area, colorref color);
TWGDI_API void Draw3dRect(device_context& dc, const rect& area, colorref top_left, colorref bottom_right);
TWGDI_API point MoveToEx(device_context& dc, int x, int y);
// Draws from the current position up to, not including, (x, y), which becomes the position.
TWGDI_API void LineTo(device_context& dc, int x, int y);
// The ellipse inside the rectangle: its outline with the pen, its inside with the brush.
TWGDI_API void Ellipse(device_context& dc, int left, int top, int right, int bottom);
// The dotted frame of keyboard focus, inverted: drawing it twice restores the pixels.
TWGDI_API void DrawFocusRect(device_context& dc, const rect& area);

// Raster operations of BitBlt.
inline constexpr std::uint32_t SRCPAINT = 0x00EE0086;
inline constexpr std::uint32_t SRCAND = 0x008800C6;
inline constexpr std::uint32_t SRCINVERT = 0x00660046;

// Copies (x_src, y_src, w, h) of the source context's surface to (x, y) of this one, combining
// with SRCCOPY, SRCAND, SRCPAINT or SRCINVERT. False for another operation.
TWGDI_API bool BitBlt(device_context& dc, int x, int y, int width, int height, const device_context& source, int x_src,
                      int y_src, std::uint32_t rop);
// Copies the source where the mask's pixel is not black and leaves the destination elsewhere:
// how a glyph with transparent parts is drawn. The mask is read at (x_mask, y_mask).
TWGDI_API void MaskBlt(device_context& dc, int x, int y, int width, int height, const device_context& source,
                       int x_src, int y_src, const surface& mask, int x_mask, int y_mask);

// Copies a source rectangle of a DIB into a destination rectangle, in the context's stretch
// mode: COLORONCOLOR takes the source pixel under the centre of each destination pixel,
// HALFTONE averages the source area a destination pixel covers (equal sizes copy exactly).
// The source y is measured from the bottom row of the picture, whichever order its rows are
// stored in. Uncompressed DIBs of 1 (palette), 24 and 32 bits, DIB_RGB_COLORS and SRCCOPY; sizes
// must be positive. Answers the number of source rows drawn from, or 0 when the call is not one
// it can draw.
TWGDI_API int StretchDIBits(device_context& dc, int x_dest, int y_dest, int dest_width, int dest_height, int x_src,
                            int y_src, int src_width, int src_height, const void* bits, const bitmap_info* info,
                            unsigned usage, std::uint32_t rop);

}  // namespace gdi
