#pragma once
// Small images and requests for the compositor tests, built in code.

#include <cstdint>
#include <functional>
#include <string>

#include "compositor/compose_frame.h"
#include "image/image.h"

namespace compositor_test {

using Frame = img::image<img::bgra>;
using Affine = types::basic_affine<double>;

inline Affine translation(double x, double y) { return {x, y, 1, 0, 0, 1}; }

inline Frame solid(std::uint32_t w, std::uint32_t h, img::bgra colour) {
  Frame f(w, h);
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) f.rows[y][x] = colour;
  }
  return f;
}

// Deterministic noise: every byte value occurs, alpha included, so the conversions and the
// clamps are all exercised.
inline Frame noise(std::uint32_t w, std::uint32_t h, std::uint32_t seed) {
  Frame f(w, h);
  std::uint32_t state = seed * 2654435761u + 1;
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) {
      state = state * 1664525u + 1013904223u;
      f.rows[y][x] = {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                      static_cast<std::uint8_t>(state >> 8), static_cast<std::uint8_t>(state >> 3)};
    }
  }
  return f;
}

inline bool same_pixels(const Frame& a, const Frame& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (std::uint32_t y = 0; y < a.height; ++y) {
    for (std::uint32_t x = 0; x < a.width; ++x) {
      if (!(a.rows[y][x] == b.rows[y][x])) return false;
    }
  }
  return true;
}

// The layers of one composition; compose() fills the request's flags from what is set.
struct Scene {
  MergeDetails request;
  const Frame* underlay = nullptr;
  const Frame* overlay = nullptr;
  const img::bitmask* mask = nullptr;

  Frame compose(std::uint32_t w, std::uint32_t h) const {
    Frame target = solid(w, h, {0xEE, 0xEE, 0xEE, 0xEE});
    MergeDetails r = request;
    r.Underlay = underlay != nullptr;
    r.Overlay = overlay != nullptr;
    r.Mask = mask != nullptr;
    r.Width = w;
    r.Height = h;
    CompositeSources sources;
    sources.target = &target;
    sources.underlay = underlay;
    sources.underlay_transform = r.UnderlayTransform;
    sources.overlay = overlay;
    sources.overlay_transform = r.OverlayTransform;
    sources.alpha = r.AlphaInterpretation;
    sources.mask = mask;
    sources.mask_transform = r.MaskTransform;
    compose_frame(sources, r);
    return target;
  }
};

}  // namespace compositor_test
