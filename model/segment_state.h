#pragma once
#include <cstdint>

// A segment's processing state; the codes of the status messages are these values.
enum class SegmentState : std::int32_t {
  Idle = 0,
  Queued = 1,
  TrackingForward = 2,
  TrackingBackward = 3,
};
