#pragma once
#include <array>
#include <cstdint>

#include "model/types/display_table.h"

// The shape of one pixel as the fraction width : height.
struct PixelAspectRatio {
  std::int32_t num = 1;   // relative width of a pixel
  std::uint32_t den = 1;  // relative height of a pixel

  constexpr double value() const { return static_cast<double>(num) / static_cast<double>(den); }

  // Equal fractions compare equal: the cross products are taken in wrapping 32-bit unsigned
  // arithmetic, so 2:2 equals 1:1 and 0:0 equals every ratio.
  friend constexpr bool operator==(const PixelAspectRatio& a, const PixelAspectRatio& b) {
    return static_cast<std::uint32_t>(a.num) * b.den == a.den * static_cast<std::uint32_t>(b.num);
  }
};

template <>
struct DisplayTable<PixelAspectRatio> {
  static constexpr std::array<DisplayEntry<PixelAspectRatio>, 8> entries{{
      {"Square Pixels", {1, 1}},
      {"D1/DV NTSC", {648, 720}},
      {"D1/DV NTSC Widescreen", {6, 5}},
      {"D1/DV PAL", {768, 720}},
      {"D1/DV PAL Widescreen", {64, 45}},
      {"Anamorphic 2:1", {2, 1}},
      {"D4/D16 Standard", {128, 135}},
      {"D4/D16 Anamorphic", {256, 135}},
  }};
  static constexpr const char* custom_name = "Custom";
};
