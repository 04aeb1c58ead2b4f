#include "platform/ui/pixel_art.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ui {
namespace {

gdi::surface_pixel pixel_of(gdi::colorref c) { return {gdi::GetBValue(c), gdi::GetGValue(c), gdi::GetRValue(c), 255}; }

}  // namespace

const PixelPalette& ClassicPalette() {
  static const PixelPalette palette = {
      {'k', gdi::RGB(0, 0, 0)},       {'w', gdi::RGB(255, 255, 255)}, {'l', gdi::RGB(212, 208, 200)},
      {'g', gdi::RGB(128, 128, 128)}, {'d', gdi::RGB(64, 64, 64)},    {'b', gdi::RGB(0, 0, 128)},
      {'u', gdi::RGB(0, 0, 255)},     {'r', gdi::RGB(192, 0, 0)},     {'o', gdi::RGB(255, 160, 0)},
      {'y', gdi::RGB(255, 255, 0)},   {'e', gdi::RGB(0, 128, 0)},     {'c', gdi::RGB(0, 160, 192)},
  };
  return palette;
}

Picture PixelArt(std::initializer_list<std::string_view> rows, const PixelPalette& palette, gdi::point hot_spot) {
  const int height = static_cast<int>(rows.size());
  const int width = height > 0 ? static_cast<int>(rows.begin()->size()) : 0;
  Picture picture{gdi::surface(width, height), gdi::surface(width, height), hot_spot};
  int y = 0;
  for (std::string_view row : rows) {
    if (static_cast<int>(row.size()) != width) throw std::invalid_argument("pixel art: row " + std::to_string(y) + " is not as wide as the first");
    for (int x = 0; x < width && x < static_cast<int>(row.size()); ++x) {
      const char c = row[static_cast<std::size_t>(x)];
      if (c == '.') continue;
      const auto found = std::find_if(palette.begin(), palette.end(), [c](const auto& entry) { return entry.first == c; });
      if (found == palette.end())
        throw std::invalid_argument("pixel art: row " + std::to_string(y) + " has '" + c + "', which the palette lacks");
      picture.image.row(y)[x] = pixel_of(found->second);
      picture.mask->row(y)[x] = pixel_of(gdi::RGB(255, 255, 255));
    }
    ++y;
  }
  return picture;
}

void AddGlyph(ResourceModule& module, std::string_view name, std::string_view mask_name, const Picture& picture) {
  module.AddBitmap(name, {picture.image, std::nullopt, {}});
  module.AddBitmap(mask_name, {*picture.mask, std::nullopt, {}});
}

}  // namespace ui
