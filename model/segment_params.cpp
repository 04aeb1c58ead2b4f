#include "model/segment_params.h"

#include <algorithm>

namespace {

void AtLeast(std::uint32_t& v, std::uint32_t lo) { v = std::max(v, lo); }
void Within(std::uint32_t& v, std::uint32_t lo, std::uint32_t hi) { v = std::clamp(v, lo, hi); }
void Within(std::int32_t& v, std::int32_t lo, std::int32_t hi) { v = std::clamp(v, lo, hi); }
void AtLeast(float& v, float lo) { v = std::max(v, lo); }
void Within(float& v, float lo, float hi) { v = std::clamp(v, lo, hi); }

}  // namespace

void SegmentParams::SetDefaults() { *this = SegmentParams{}; }

// Unsigned fields are compared as unsigned: a negative number stored in one counts as large.
SegmentParams LimitedParameters(SegmentParams p) {
  AtLeast(p.MaskGenerationPitch, 1);
  Within(p.InitialSearchRadius, 1, 100);
  Within(p.FirstPassRadius, 1, 20);
  AtLeast(p.VarianceFactor, 0.0f);
  Within(p.ImageBlockSize, 1, 100);
  Within(p.ProfileCount, 1, 100);
  Within(p.MaxAcceleration, 1, 100);
  AtLeast(p.InitialWeight, 0.0f);
  Within(p.MaxIterations, -1, 1000);
  AtLeast(p.RelativeTolerance, 0.0f);
  AtLeast(p.InitialMu, 0.0f);
  Within(p.ScoreShare, 0.0f, 1.0f);
  p.FitRounds = std::min(p.FitRounds, 1000u);
  return p;
}
