#pragma once
// Work cut into bands that a small process-wide pool of threads runs at once. The callers make
// every band independent of the others, so that what they compute does not depend on the number
// of threads or on the order in which the bands run.

#include <cstdint>

namespace core {

using BandFunction = void (*)(const void* context, std::uint32_t band);

// Calls band(context, b) once for each b from 0 to bands - 1, on the calling thread and on up to
// threads - 1 of the pool's, and returns when all have returned. With fewer than two threads or
// bands, from inside a band, or while another call has the pool, every band runs on the calling
// thread, in order. Each kind of call (each band function) gets as many threads as the work of
// its last calls of the kind makes worth their wake: work of less than some tens of
// microseconds runs on the calling thread alone. The caller and each of the pool's threads
// first run a fixed share of the bands (the caller the first), and take others' only when
// theirs are done: calls with the same bands over the same data find most of it in the cache
// of the core that worked on it last.
// The first exception a band throws is raised again here, after the other bands have ended.
void run_bands(std::uint32_t bands, unsigned threads, BandFunction band, const void* context);

template <class Body>
void for_bands(std::uint32_t bands, unsigned threads, const Body& body) {
  run_bands(bands, threads, [](const void* c, std::uint32_t b) { (*static_cast<const Body*>(c))(b); }, &body);
}

// The number of threads meant by a setting of 0: the machine's cores, at most eight (beyond
// that the memory, not the processors, bounds the work that is split here).
unsigned default_band_threads();

// The first of `parts` equal shares of [0, count): share k starts at band_start(count, parts, k).
inline std::uint32_t band_start(std::uint32_t count, std::uint32_t parts, std::uint32_t k) {
  return static_cast<std::uint32_t>(std::uint64_t{count} * k / parts);
}

}  // namespace core
