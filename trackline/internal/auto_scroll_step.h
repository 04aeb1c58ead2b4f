#pragma once
// How far a drag near a strip's edge scrolls per tick: by the pointer's distance past the
// 15-pixel margin, to the left below x = 15 and to the right beyond width - 15.
namespace trackline {

constexpr int AutoScrollStep(int x, int width) {
  if (x <= 14) return x - 15;
  if (x >= width - 14) return x - (width - 15);
  return 0;
}

}  // namespace trackline
