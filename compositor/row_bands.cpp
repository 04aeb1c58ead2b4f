#include "compositor/internal/row_bands.h"

#include <algorithm>
#include <atomic>

#include "compositor/compose_frame.h"

namespace composite {
namespace {

// Below this a band costs less than waking a thread for it.
constexpr std::uint64_t min_band_pixels = 1u << 15;
// More bands than threads, so that a thread held up elsewhere delays less.
constexpr unsigned bands_per_thread = 4;

std::atomic<unsigned> configured_threads{0};

}  // namespace

unsigned compose_thread_count() {
  const unsigned n = configured_threads.load(std::memory_order_relaxed);
  return n ? n : core::default_band_threads();
}

std::uint32_t row_band_count(std::uint32_t width, std::uint32_t height) {
  const std::uint64_t by_size = std::uint64_t{width} * height / min_band_pixels;
  const std::uint64_t by_threads = std::uint64_t{compose_thread_count()} * bands_per_thread;
  const std::uint64_t units = (std::uint64_t{height} + kBandRowUnit - 1) / kBandRowUnit;
  return static_cast<std::uint32_t>(std::max<std::uint64_t>(1, std::min({by_size, by_threads, units})));
}

}  // namespace composite

void set_compose_threads(unsigned count) { composite::configured_threads.store(count, std::memory_order_relaxed); }
