#pragma once
// The compositing entry: one composed frame from the loaded sources of a request.

#include "compositor/merge_details.h"
#include "image/bitmask.h"
#include "image/image.h"
#include "model/types/affine.h"
#include "model/types/enumerations.h"

// The sources of one composition, as the image cache fills them; each layer's fields are set
// only when the request shows that layer. Transformations map source to target coordinates.
struct CompositeSources {
  img::image<img::bgra>* target = nullptr;  // sized Width x Height of the request
  const img::image<img::bgra>* underlay = nullptr;
  types::basic_affine<double> underlay_transform;
  const img::image<img::bgra>* overlay = nullptr;  // any size
  types::basic_affine<double> overlay_transform;
  AlphaInterpretation alpha = AlphaInterpretation::Premultiplied;
  const img::bitmask* mask = nullptr;
  types::basic_affine<double> mask_transform;
};

// Writes every pixel of the target exactly once from the underlay (or the background colour),
// the overlay and the mask tint. Every choice that depends on the request is made once, before
// the first pixel, and ends in one kernel instance, whose rows are split over a small pool of
// threads (the result does not depend on their number). Raises nothing and allocates nothing
// but the pool's threads, on the first frame that uses them; a target with no rows or no columns
// is left untouched.
void compose_frame(const CompositeSources& sources, const MergeDetails& request);

// The number of threads compose_frame writes a frame with; 1 keeps it on the calling thread,
// 0 (the default) uses the machine's cores, at most eight.
void set_compose_threads(unsigned count);
