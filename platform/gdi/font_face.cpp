#include "platform/gdi/internal/font_face.h"

#include FT_TRUETYPE_TABLES_H

namespace gdi {

font_face::font_face(FT_Face face, std::string file, int em_pixels, int weight)
    : face_(face), file_(std::move(file)), em_pixels_(em_pixels), weight_(weight) {}

font_face::~font_face() { FT_Done_Face(face_); }

// FreeType rounds the scaled ascender up and the descender down to whole pixels.
int font_face::ascent() const { return static_cast<int>((face_->size->metrics.ascender + 63) >> 6); }
int font_face::descent() const { return static_cast<int>((-face_->size->metrics.descender + 63) >> 6); }

int font_face::line_gap() const {
  const long gap = face_->size->metrics.height - (face_->size->metrics.ascender - face_->size->metrics.descender);
  return gap > 0 ? static_cast<int>((gap + 32) >> 6) : 0;
}

int font_face::average_width() const {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  if (os2 != nullptr && face_->units_per_EM > 0)
    return (os2->xAvgCharWidth * em_pixels_ + face_->units_per_EM / 2) / face_->units_per_EM;
  return static_cast<int>((face_->size->metrics.max_advance + 32) >> 6) / 2;
}

int font_face::max_width() const { return static_cast<int>((face_->size->metrics.max_advance + 63) >> 6); }

const font_face::glyph& font_face::render(unsigned index, bool monochrome) {
  const auto key = std::make_pair(index, monochrome);
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  glyph& g = glyphs_[key];
  if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return g;
  g.advance = static_cast<int>((face_->glyph->advance.x + 32) >> 6);
  if (monochrome &&
      FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0)
    return g;
  if (FT_Render_Glyph(face_->glyph, monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bitmap = face_->glyph->bitmap;
  g.left = face_->glyph->bitmap_left;
  g.top = face_->glyph->bitmap_top;
  g.width = static_cast<int>(bitmap.width);
  g.rows = static_cast<int>(bitmap.rows);
  g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
  for (int y = 0; y < g.rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < g.width; ++x)
      g.coverage[static_cast<std::size_t>(y * g.width + x)] =
          monochrome ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0) : row[x];
  }
  return g;
}

}  // namespace gdi
