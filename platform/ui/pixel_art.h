#pragma once
// Pictures written as character grids in source: one character a pixel, a palette for the
// characters, '.' for a transparent pixel. The mask (white where the picture is, black where
// it is not) comes from the same grid.
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/gdi/types.h"
#include "platform/ui/export.h"
#include "platform/ui/resource_module.h"

namespace ui {

using PixelPalette = std::initializer_list<std::pair<char, gdi::colorref>>;

// The classic palette: k black, w white, l light grey (button face), g grey (shadow), d dark
// grey, b dark blue, u blue, r red, o orange, y yellow, e green, c cyan.
TWUI_API const PixelPalette& ClassicPalette();

// Rows of equal length, of characters of the palette or '.' (else std::invalid_argument): a
// mistyped pixel is an error, not a black dot.
TWUI_API Picture PixelArt(std::initializer_list<std::string_view> rows, const PixelPalette& palette = ClassicPalette(),
                          gdi::point hot_spot = {});

// Adds the picture as bitmap `name` and its mask as bitmap `mask_name`.
TWUI_API void AddGlyph(ResourceModule& module, std::string_view name, std::string_view mask_name, const Picture& picture);

}  // namespace ui
