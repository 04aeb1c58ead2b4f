#pragma once
// The drawing objects a device context holds: pens, brushes and fonts, as values. Selecting one
// into a context answers the one it replaces, so callers restore it as they would in Windows.
#include <memory>
#include <string>

#include "platform/gdi/export.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/types.h"

namespace gdi {

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_ALTERNATE = 8;  // every other pixel of a line, one pixel wide

struct pen {
  int style = PS_SOLID;
  int width = 1;  // pixels; 0 draws as 1
  colorref color = 0;
};

enum class brush_kind { solid, pattern, null };

struct brush {
  brush_kind kind = brush_kind::solid;
  colorref color = 0;
  // The tile of a pattern brush, repeated from the context's brush origin.
  std::shared_ptr<const surface> pattern;
};

TWGDI_API pen CreatePen(int style, int width, colorref color);
TWGDI_API brush CreateSolidBrush(colorref color);
TWGDI_API brush CreatePatternBrush(const surface& tile);
// The stock hollow brush and null pen.
TWGDI_API brush null_brush();
TWGDI_API pen null_pen();

// Font weights.
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// The parts of a logical font that choose a face and size.
struct logfont {
  // Negative: the character height (em size) in pixels; positive: the cell height (ascent plus
  // descent); 0: a default size.
  int lfHeight = 0;
  int lfWeight = FW_NORMAL;
  bool lfItalic = false;
  std::string lfFaceName;
};

class font_face;

// A font ready to draw: the face fontconfig chose for the logical font, at its pixel size.
class TWGDI_API font {
 public:
  font() = default;
  explicit font(std::shared_ptr<font_face> face) : face_(std::move(face)) {}

  [[nodiscard]] const std::shared_ptr<font_face>& face() const { return face_; }
  // The font file that was chosen, and the em size in pixels it is drawn at.
  [[nodiscard]] std::string file() const;
  [[nodiscard]] int pixel_size() const;

 private:
  std::shared_ptr<font_face> face_;  // null: the context's default font
};

// Throws std::runtime_error when no face can be found or loaded.
TWGDI_API font CreateFontIndirect(const logfont& description);

}  // namespace gdi
