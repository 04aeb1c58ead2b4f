#pragma once
// A segment's computed motion: one absolute transformation per frame, from the key frame to that
// frame. Shared between the segment and the undo actions that saved or installed it; the tracker
// appends to the record the segment holds while it runs.
#include <vector>

#include "model/types/affine.h"
#include "model/types/span.h"

struct TWSegmentData {
  using Affine = types::basic_affine<double>;

  // Only the key frame is known.
  TWSegmentData() = default;
  // The source's first b backward and first f forward transformations, for the span [-b, f)
  // relative to the key frame (b >= 0); shorter lists are taken whole.
  TWSegmentData(const TWSegmentData& source, Span relative);

  // backward[k] is frame key - 1 - k; forward[k] is frame key + k, forward[0] the identity.
  std::vector<Affine> backward;
  std::vector<Affine> forward = std::vector<Affine>(1, types::identity<double>());

  // [key - size(backward), key + size(forward)).
  Span DataSpan(int key) const;
  // A stored record without forward motion still knows its key frame.
  void EnsureKeyIdentity();
  void Reset();
};
