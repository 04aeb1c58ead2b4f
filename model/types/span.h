#pragma once
#include <cstdint>

// A half-open range of frame indices: first included, last excluded.
struct Span {
  std::int32_t first = 0;
  std::int32_t last = 0;

  friend bool operator==(const Span&, const Span&) = default;
};
