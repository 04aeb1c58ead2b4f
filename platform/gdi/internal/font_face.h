#pragma once
// Inside the library: a FreeType face at one pixel size with its rendered glyphs. One face
// serves every font object of the same file and size; calls on it hold its lock.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gdi {

class font_face {
 public:
  struct glyph {
    int advance = 0;  // whole pixels
    int left = 0;     // of the bitmap from the pen position
    int top = 0;      // of the bitmap above the baseline
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;  // 0 to 255, rows of `width`
  };

  // Takes ownership of a face already sized to em_pixels.
  font_face(FT_Face face, std::string file, int em_pixels, int weight);
  ~font_face();
  font_face(const font_face&) = delete;
  font_face& operator=(const font_face&) = delete;

  [[nodiscard]] std::mutex& lock() { return lock_; }
  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] int em_pixels() const { return em_pixels_; }
  [[nodiscard]] int weight() const { return weight_; }
  [[nodiscard]] int ascent() const;
  [[nodiscard]] int descent() const;
  [[nodiscard]] int line_gap() const;
  [[nodiscard]] int average_width() const;
  [[nodiscard]] int max_width() const;

  [[nodiscard]] unsigned index(char32_t code) const { return FT_Get_Char_Index(face_, code); }
  // Grey-level coverage, or 0 and 255 only when `monochrome`; the advance is the same in both.
  const glyph& render(unsigned index, bool monochrome);

 private:
  FT_Face face_;
  std::string file_;
  int em_pixels_;
  int weight_;
  std::mutex lock_;
  std::map<std::pair<unsigned, bool>, glyph> glyphs_;
};

}  // namespace gdi
