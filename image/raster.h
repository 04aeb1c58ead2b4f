#pragma once
// The storage shared by img::image<P> and img::bitmask: one buffer of rows in either order and a
// table of row pointers whose entry 0 is always the top row of the picture, so that the same
// object serves as a bottom-up device-independent bitmap and as a plain top-down buffer.

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace img {

// Stride and byte size of a raster, as the container stores them.
struct raster_layout {
  std::uint32_t stride = 0;
  std::int32_t size = 0;
};

// The layout of `height` rows of `row_bytes` bytes each, rounded up to `alignment` (0 and 1 leave
// the rows unrounded), or nothing when the stride or the size do not fit the container's fields.
// Computed in 64 bits, so that sizes read from files can be checked before anything is allocated.
inline std::optional<raster_layout> layout_of(std::uint64_t row_bytes, std::uint64_t height,
                                              std::uint32_t alignment) {
  std::uint64_t stride = row_bytes;
  if (alignment >= 2) stride = (row_bytes + alignment - 1) / alignment * alignment;
  if (stride > UINT32_MAX) return std::nullopt;
  if (height != 0 && stride > INT32_MAX / height) return std::nullopt;
  return raster_layout{static_cast<std::uint32_t>(stride), static_cast<std::int32_t>(stride * height)};
}

namespace detail {

// Row is the type a row pointer points at; BitsPerPixel gives the bytes of pixel data per row.
template <class Row, unsigned BitsPerPixel>
class raster {
 public:
  unsigned char* data = nullptr;
  bool owns = true;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t alignment = 1;
  std::int32_t top_down = 1;
  std::uint32_t stride = 0;
  std::int32_t size = 0;
  std::vector<Row*> rows;

  // Bytes of pixel data in a row of `w` pixels, padding excluded.
  static std::uint64_t row_bytes(std::uint32_t w) {
    return (std::uint64_t{w} * BitsPerPixel + 7) / 8;
  }

  raster(const raster&) = delete;
  raster& operator=(const raster&) = delete;

  // New geometry; an alignment of 0 keeps the current one. The content survives only when width
  // and height stay; a buffer of the same byte size is reused without being cleared. A geometry
  // whose size does not fit raises std::bad_array_new_length and leaves the raster as it was.
  void resize(std::uint32_t w, std::uint32_t h, std::uint32_t a = 4) {
    if (a == 0) a = alignment;
    if (owns && w == width && h == height && a == alignment) return;
    const auto layout = layout_of(row_bytes(w), h, a);
    if (!layout) throw std::bad_array_new_length();
    std::unique_ptr<unsigned char[]> fresh;
    unsigned char* buffer = data;
    if (layout->size != size || !owns) {
      if (layout->size != 0) fresh.reset(new unsigned char[static_cast<std::size_t>(layout->size)]);
      buffer = fresh.get();
    }
    std::vector<Row*> new_rows = make_rows(buffer, h, layout->stride, top_down);
    if (data != nullptr && w == width && h == height && buffer != data) {
      for (std::uint32_t i = 0; i < h; ++i) std::memmove(new_rows[i], rows[i], row_bytes(w));
    }
    if (owns && buffer != data) delete[] data;
    fresh.release();
    data = buffer;
    width = w;
    height = h;
    alignment = a;
    stride = layout->stride;
    size = layout->size;
    rows = std::move(new_rows);
    owns = true;
  }

  // Rebuilds the row table from data, height, stride and top_down.
  void build_rows() { rows = make_rows(data, height, stride, top_down); }

  // Forgets the buffer without freeing it and returns it.
  unsigned char* detach() {
    unsigned char* old = data;
    data = nullptr;
    width = height = alignment = stride = 0;
    size = 0;
    rows.clear();
    return old;
  }

 protected:
  raster() = default;
  ~raster() {
    if (owns) delete[] data;
  }

  void swap_fields(raster& other) noexcept {
    std::swap(data, other.data);
    std::swap(owns, other.owns);
    std::swap(width, other.width);
    std::swap(height, other.height);
    std::swap(alignment, other.alignment);
    std::swap(top_down, other.top_down);
    std::swap(stride, other.stride);
    std::swap(size, other.size);
    rows.swap(other.rows);
  }

  // A copy of `source` with alignment 4, keeping this raster's own row order.
  void assign_from(const raster& source) {
    if (this == &source) return;
    resize(source.width, source.height, 4);
    if (size == 0) return;
    if (stride == source.stride && top_down == source.top_down) {
      std::memcpy(data, source.data, static_cast<std::size_t>(size));
      return;
    }
    for (std::uint32_t i = 0; i < height; ++i) std::memcpy(rows[i], source.rows[i], row_bytes(width));
  }

 private:
  static std::vector<Row*> make_rows(unsigned char* buffer, std::uint32_t h, std::uint32_t s,
                                     std::int32_t top_first) {
    std::vector<Row*> table(h);
    for (std::uint32_t i = 0; i < h; ++i) {
      const std::uint32_t stored = top_first == 1 ? i : h - 1 - i;
      table[i] = reinterpret_cast<Row*>(buffer + std::size_t{stored} * s);
    }
    return table;
  }
};

}  // namespace detail
}  // namespace img
