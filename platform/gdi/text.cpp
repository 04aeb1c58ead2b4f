#include "platform/gdi/text.h"

#include <optional>

#include "platform/gdi/internal/font_face.h"
#include "platform/gdi/internal/raster.h"

namespace gdi {
namespace {

// The font drawn with while none is selected.
font_face& face_of(const device_context& dc) {
  if (const auto& face = dc.state().current_font.face()) return *face;
  static const font fallback = CreateFontIndirect({.lfHeight = 0, .lfFaceName = "MS Sans Serif"});
  return *fallback.face();
}

// Decodes UTF-8; a byte that starts no valid sequence stands for itself as a replacement.
std::u32string decode(std::string_view text) {
  std::u32string codes;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next >> 6) == 2;
      code = code << 6 | (next & 0x3F);
    }
    codes.push_back(valid ? code : U'\uFFFD');
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return codes;
}

struct placed_glyph {
  unsigned index = 0;
  int x = 0;  // pen position from the start of the line
};

struct line_layout {
  std::vector<placed_glyph> glyphs;
  int width = 0;
};

// Glyphs follow each other by their whole-pixel advances, without kerning, as in Windows.
// Call with the face's lock held.
line_layout lay_out(font_face& face, const std::u32string& codes, bool monochrome) {
  line_layout line;
  for (char32_t code : codes) {
    const unsigned index = face.index(code);
    line.glyphs.push_back({index, line.width});
    line.width += face.render(index, monochrome).advance;
  }
  return line;
}

bool monochrome_mode(const device_context& dc) {
  return dc.state().rop2 == R2_XORPEN || dc.state().rop2 == R2_NOTXORPEN;
}

// Draws a laid-out line with its cell's top left corner at device point `at`.
void draw_line(const device_context& dc, font_face& face, const line_layout& line, point at,
               const detail::clipped_target& target) {
  const bool monochrome = monochrome_mode(dc);
  const int rop2 = monochrome ? dc.state().rop2 : R2_COPYPEN;
  if (dc.state().bk_mode == OPAQUE)
    target.fill({at.x, at.y, at.x + line.width, at.y + face.ascent() + face.descent()},
                detail::to_pixel(dc.state().bk_color), rop2);
  const surface_pixel ink = detail::to_pixel(dc.state().text_color);
  const int baseline = at.y + face.ascent();
  for (const placed_glyph& placed : line.glyphs) {
    const font_face::glyph& g = face.render(placed.index, monochrome);
    const int left = at.x + placed.x + g.left;
    for (int row = 0; row < g.rows; ++row) {
      const std::uint8_t* coverage = g.coverage.data() + static_cast<std::size_t>(row) * g.width;
      target.for_spans(baseline - g.top + row, left, left + g.width, [&](surface_pixel* out, int a, int b) {
        for (int x = a; x < b; ++x) {
          const int c = coverage[x - left];
          if (c == 0) continue;
          if (monochrome) {
            detail::apply_rop2(out[x], ink, rop2);
            continue;
          }
          auto blend = [c](std::uint8_t d, std::uint8_t s) {
            return static_cast<std::uint8_t>((d * (255 - c) + s * c + 127) / 255);
          };
          out[x] = {blend(out[x].b, ink.b), blend(out[x].g, ink.g), blend(out[x].r, ink.r), out[x].a};
        }
      });
    }
  }
}

int floor_half(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// The codes of a line that fits `width` once "..." follows them.
std::u32string with_ellipsis(font_face& face, std::u32string codes, int width, bool monochrome) {
  const std::u32string dots = U"...";
  while (!codes.empty() && lay_out(face, codes + dots, monochrome).width > width) codes.pop_back();
  return codes + dots;
}

}  // namespace

bool GetTextMetrics(const device_context& dc, text_metrics* metrics) {
  if (metrics == nullptr) return false;
  font_face& face = face_of(dc);
  std::lock_guard hold(face.lock());
  metrics->tmAscent = face.ascent();
  metrics->tmDescent = face.descent();
  metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
  metrics->tmInternalLeading = std::max(0, metrics->tmHeight - face.em_pixels());
  metrics->tmExternalLeading = face.line_gap();
  metrics->tmAveCharWidth = face.average_width();
  metrics->tmMaxCharWidth = face.max_width();
  metrics->tmWeight = face.weight();
  return true;
}

size GetTextExtentPoint32(const device_context& dc, std::string_view text) {
  font_face& face = face_of(dc);
  std::lock_guard hold(face.lock());
  return {lay_out(face, decode(text), false).width, face.ascent() + face.descent()};
}

bool TextOut(device_context& dc, int x, int y, std::string_view text) {
  font_face& face = face_of(dc);
  std::lock_guard hold(face.lock());
  draw_line(dc, face, lay_out(face, decode(text), monochrome_mode(dc)), dc.to_device(point{x, y}),
            detail::clipped_target(dc));
  return true;
}

int DrawText(device_context& dc, std::string_view text, const rect& area, unsigned format) {
  font_face& face = face_of(dc);
  std::lock_guard hold(face.lock());
  const bool monochrome = monochrome_mode(dc);
  std::u32string codes = decode(text);
  line_layout line = lay_out(face, codes, monochrome);
  if ((format & DT_END_ELLIPSIS) != 0 && line.width > area.width())
    line = lay_out(face, with_ellipsis(face, std::move(codes), area.width(), monochrome), monochrome);
  const int height = face.ascent() + face.descent();
  const rect d = dc.to_device(area);
  point at{d.left, d.top};
  if ((format & DT_CENTER) != 0)
    at.x = floor_half(d.left + d.right - line.width);
  else if ((format & DT_RIGHT) != 0)
    at.x = d.right - line.width;
  if ((format & DT_SINGLELINE) != 0) {
    if ((format & DT_VCENTER) != 0)
      at.y = floor_half(d.top + d.bottom - height);
    else if ((format & DT_BOTTOM) != 0)
      at.y = d.bottom - height;
  }
  const detail::clipped_target target = (format & DT_NOCLIP) != 0 ? detail::clipped_target(dc)
                                                                    : detail::clipped_target(dc, d);
  draw_line(dc, face, line, at, target);
  return height;
}

}  // namespace gdi
