#pragma once
// Whole frames of a composition as host times. Frame f lies at f·d / (fps·d) seconds, d the
// smallest whole number that makes fps·d whole (1001 at 30000/1001 frames per second), so that
// a key lands exactly on its frame at every rate, not only at whole ones.
#include <cstdint>

#include "platform/aehost/host_types.h"

struct FrameClock {
  std::int64_t ticks_per_frame = 1;  // d
  std::uint32_t scale = 1;           // fps·d ticks a second
};

// Throws std::runtime_error for a rate that is not positive and finite, or that no d up to a
// million expresses within a host time's scale.
FrameClock frame_clock(double fps);

// The host time of the frame; throws std::runtime_error when frame·d leaves the host's range.
aehost::Time frame_time(const FrameClock& clock, std::int64_t frame);

// Whole frames in a host time, and in the sum of two, truncated toward zero. Exact: no
// floating-point step, so a time that lies on a frame gives that frame. Throws
// std::runtime_error for a time of scale 0.
std::int64_t frames_in(const FrameClock& clock, aehost::Time time);
std::int64_t frames_in_sum(const FrameClock& clock, aehost::Time a, aehost::Time b);

// The value clamped into the 32-bit frame numbers of the export models.
std::int32_t clamp_frame(std::int64_t frame);
