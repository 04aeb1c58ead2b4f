#pragma once
#include <cstdint>

// The width and height of a frame in pixels; 0 by 0 for a composition without frames.
struct FrameSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const FrameSize&, const FrameSize&) = default;
};
