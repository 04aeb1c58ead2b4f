#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>

#include "core/timing_tree.h"
#include "image/mask_blob.h"
#include "interchange/file_words.h"
#include "interchange/value_serializers.h"
#include "model/internal/project_file.h"
#include "model/tw_segment.h"

namespace {

using Affine = TWSegment::Affine;

// The record's lists as they stand, with the key frame's identity made sure of: the tracker
// appends to them under the lock while a save runs.
TWSegmentData LockedCopy(const TWSegment& segment) {
  std::lock_guard guard(segment.Lock());
  TWSegmentData& data = *segment.Data();
  data.EnsureKeyIdentity();
  return data;
}

// The record's span around a stored origin, which may lie anywhere: the segment's attachment
// refuses an origin outside the composition afterwards.
Span LoadedDataSpan(const TWSegmentData& data, int origin) {
  const auto within = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  return {within(origin - static_cast<std::int64_t>(data.backward.size())),
          within(origin + static_cast<std::int64_t>(data.forward.size()))};
}

void SerializeMotion(xml::archive& ar, TWSegmentData& data) {
  xml::serialize_children(ar, "BackwardTransform", data.backward);
  xml::serialize_children(ar, "ForwardTransform", data.forward);
  data.EnsureKeyIdentity();
}

}  // namespace

xml::archive& SerializeSegmentParams(xml::archive& ar, SegmentParams& params) {
  if (ar.loading) params.SetDefaults();
  xml::serialize_attribute(ar, "InitialSearchRadius", params.InitialSearchRadius);
  xml::serialize_attribute(ar, "MaxAcceleration", params.MaxAcceleration);
  xml::serialize_attribute(ar, "ImageBlockSize", params.ImageBlockSize);
  xml::serialize_attribute(ar, "MaskGenerationPitch", params.MaskGenerationPitch);
  xml::serialize_attribute(ar, "OriginalMaskInAllFrames", params.OriginalMaskInAllFrames);
  xml::serialize_attribute_or(ar, "MotionEstimation", params.MotionEstimation, MotionEstimation::Normal);
  xml::serialize_attribute_or(ar, "MotionModel", params.MotionModel, TransformClass::Affine);
  return ar;
}

xml::archive& SerializeSegment(xml::archive& ar, TWSegment& segment) { return SerializeSegment(ar, segment, nullptr); }

xml::archive& SerializeSegment(xml::archive& ar, TWSegment& segment, const FrameSize* frame_size) {
  std::int32_t origin = segment.KeyFrame();
  Span time_span = segment.TimeSpan();
  SegmentParams params = segment.Parameters();
  xml::serialize_attribute(ar, "Origin", origin);
  xml::serialize_child(ar, "TimeSpan", time_span);
  xml::serialize_child(ar, "Param", params, SerializeSegmentParams);
  xml::serialize_child(ar, "Mask", segment.LoadedMask(), [frame_size](xml::archive& a, img::bitmask& mask) {
    if (frame_size == nullptr) return xml::serialize_mask(a, mask);
    xml::serialize_mask(a, mask, [frame_size](FrameSize stored) {
      TWSegment::CheckMaskSize(stored.width, stored.height, *frame_size);
    });
  });
  if (ar.loading) {
    // Nothing else holds a segment that is being read.
    TWSegmentData& data = *segment.Data();
    SerializeMotion(ar, data);
    segment.LoadedParameters() = LimitedParameters(params);
    segment.SetLoaded(origin, time_span, LoadedDataSpan(data, origin));
  } else {
    TWSegmentData copy = LockedCopy(segment);
    SerializeMotion(ar, copy);
    const Span data_span = copy.DataSpan(origin);
    segment.SetDataSpan(data_span.first, data_span.last);
  }
  if (segment.State() == SegmentState::Idle) xml::serialize_child(ar, "TimingTree", segment.Timing(), SerializeTimingTree);
  return ar;
}
