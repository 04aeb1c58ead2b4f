#include "aeplugin/frame_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

__extension__ using Wide = __int128;

constexpr std::int64_t kMaxTicksPerFrame = 1'000'000;

[[noreturn]] void refuse_rate(double fps) {
  throw std::runtime_error("the composition's frame rate " + std::to_string(fps) +
                           " cannot be expressed in host time");
}

// The rate within a relative 1e-12, well inside the host's own rounding of a ratio to a double.
bool matches(double fps, std::int64_t num, std::int64_t den) {
  return std::fabs(static_cast<long double>(num) / den - fps) <= fps * 1e-12L;
}

std::int64_t clamp_wide(Wide value) {
  constexpr Wide lo = std::numeric_limits<std::int64_t>::min();
  constexpr Wide hi = std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::clamp(value, lo, hi));
}

void check_scale(aehost::Time time) {
  if (time.scale == 0) throw std::runtime_error("the host gave a layer time of scale 0");
}

}  // namespace

// The continued fraction's convergents are the best approximations: the first that matches has
// the smallest denominator.
FrameClock frame_clock(double fps) {
  if (!std::isfinite(fps) || fps <= 0) refuse_rate(fps);
  std::int64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  long double rest = fps;
  for (int term = 0; term < 64; ++term) {
    const long double whole = std::floor(rest);
    if (whole > std::numeric_limits<std::uint32_t>::max()) break;
    const auto a = static_cast<std::int64_t>(whole);
    const std::int64_t p = a * p1 + p0;
    const std::int64_t q = a * q1 + q0;
    if (q > kMaxTicksPerFrame || p > std::numeric_limits<std::uint32_t>::max()) break;
    if (matches(fps, p, q)) return {q, static_cast<std::uint32_t>(p)};
    p0 = std::exchange(p1, p);
    q0 = std::exchange(q1, q);
    if (rest == whole) break;
    rest = 1 / (rest - whole);
  }
  refuse_rate(fps);
}

aehost::Time frame_time(const FrameClock& clock, std::int64_t frame) {
  const Wide ticks = Wide{frame} * clock.ticks_per_frame;
  if (ticks < std::numeric_limits<std::int32_t>::min() || ticks > std::numeric_limits<std::int32_t>::max())
    throw std::runtime_error("frame " + std::to_string(frame) + " lies outside the host's time range at " +
                             std::to_string(clock.scale) + "/" + std::to_string(clock.ticks_per_frame) +
                             " frames per second");
  return {static_cast<std::int32_t>(ticks), clock.scale};
}

std::int64_t frames_in(const FrameClock& clock, aehost::Time time) {
  check_scale(time);
  return clamp_wide(Wide{time.value} * clock.scale / (Wide{time.scale} * clock.ticks_per_frame));
}

std::int64_t frames_in_sum(const FrameClock& clock, aehost::Time a, aehost::Time b) {
  check_scale(a);
  check_scale(b);
  const Wide value = Wide{a.value} * b.scale + Wide{b.value} * a.scale;
  return clamp_wide(value * clock.scale / (Wide{a.scale} * b.scale * clock.ticks_per_frame));
}

std::int32_t clamp_frame(std::int64_t frame) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(frame, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}
