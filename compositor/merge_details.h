#pragma once
// MergeDetails: one request to compose one frame, the equalities by which the image cache and
// the view recognise requests that compose to the same frame, and the whole-pixel shift test
// that decides between copying and resampling everywhere in the compositor.

#include <cstdint>
#include <string>

#include "image/bitmask.h"
#include "image/pixel.h"
#include "model/types/affine.h"
#include "model/types/enumerations.h"

// Fields 1 to 9 are the view's display settings, copied into every request as one block.
// Colours are pixel values in img::bgra byte order, so colour byte k meets pixel channel k.
// Fields of a layer that is not shown are carried but never read.
struct MergeDetails {
  bool Underlay = false;
  bool Overlay = false;
  bool Mask = false;
  bool InverseMask = false;   // the tint covers the pixels outside the mask
  img::bgra Background;       // shown wherever a target pixel has no underlay pixel
  float OverlayOpacity = 1.0f;
  img::bgra MaskColor;
  float MaskOpacity = 1.0f;
  std::int32_t Interpolation = 0;  // 1 = bilinear, any other value = nearest pixel
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  // Belongs to the document's list of frame files and is compared by identity.
  const std::string* UnderlayFile = nullptr;
  types::basic_affine<double> UnderlayTransform;  // underlay pixels to target pixels
  std::string OverlayFile;                        // compared by content
  types::basic_affine<double> OverlayTransform;   // overlay pixels to target pixels
  ::AlphaInterpretation AlphaInterpretation = ::AlphaInterpretation::Premultiplied;
  // The segment mask whose tint is shown; not owned, compared by identity.
  const img::bitmask* MaskImage = nullptr;
  types::basic_affine<double> MaskTransform;  // mask pixels to target pixels
};

// Equality of the display settings, as far as they can change the composed frame.
[[nodiscard]] bool same_composite_style(const MergeDetails& a, const MergeDetails& b);

// True when both requests compose to the same frame: the key equality of composed frames.
[[nodiscard]] bool same_merge_details(const MergeDetails& a, const MergeDetails& b);

// True when the composed frame is the underlay image itself, unchanged.
[[nodiscard]] bool is_plain_underlay(const MergeDetails& request);

// A whole-pixel translation (sx, sy); the samplers read source pixel (x - sx, y - sy).
struct IntegerShift {
  std::int32_t sx = 0;
  std::int32_t sy = 0;
};

// True when the transformation is the identity matrix plus a whole-pixel translation, each
// within 2.220446049250313e-15; then the translation is stored in `shift` when one is given.
// A translation that is not finite or whose negation does not fit 32 bits is not a shift.
[[nodiscard]] bool is_integer_shift(const types::basic_affine<double>& transform,
                                    IntegerShift* shift = nullptr);
