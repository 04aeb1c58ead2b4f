#pragma once
// Small pictures from the library's resource module, drawn through their mask when they have
// one; and glyphs whose design colours follow the system colours.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"

namespace MyFC {

class Glyph {
 public:
  Glyph() = default;
  virtual ~Glyph() = default;
  Glyph(const Glyph&) = default;
  Glyph& operator=(const Glyph&) = default;

  // From the bitmaps of those names (no mask when `mask` is empty); false when one is missing,
  // and the glyph is then empty.
  bool Load(std::string_view bitmap, std::string_view mask = {});
  [[nodiscard]] bool IsLoaded() const { return image_.width() > 0; }
  [[nodiscard]] int GetWidth() const { return image_.width(); }
  [[nodiscard]] int GetHeight() const { return image_.height(); }
  // Placed at the point by PlaceRect flags (1 left edge at x, 4 top edge at y, ...).
  void DrawAt(gdi::device_context& dc, int x, int y, unsigned flags) const;
  // Placed inside the rectangle by AlignRect flags.
  void DrawAligned(gdi::device_context& dc, const gdi::rect& area, unsigned flags) const;
  // Only the glyph's shape, in one colour: how a disabled button shows its glyph.
  void DrawShapeAligned(gdi::device_context& dc, const gdi::rect& area, unsigned flags, gdi::colorref color) const;

 protected:
  [[nodiscard]] const gdi::surface& design() const { return image_; }
  // The picture that is drawn.
  [[nodiscard]] virtual const gdi::surface& picture() const { return image_; }

 private:
  void DrawTopLeft(gdi::device_context& dc, int x, int y) const;
  gdi::surface image_{0, 0};
  std::optional<gdi::surface> mask_;
};

// Black, grey, light grey and white of the design become the button text, shadow, face and
// highlight colours; the picture is made again whenever those colours have changed.
class SysColorGlyph : public Glyph {
 protected:
  [[nodiscard]] const gdi::surface& picture() const override;

 private:
  mutable std::vector<gdi::colorref> made_with_;
  mutable gdi::surface recoloured_{0, 0};
};

}  // namespace MyFC
