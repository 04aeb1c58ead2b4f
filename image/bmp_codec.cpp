#include "image/bmp_codec.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "image/internal/codec_support.h"
#include "image/internal/conversions.h"
#include "image/internal/file_limits.h"
#include "image/internal/io_error.h"

namespace {

constexpr char bmp_read_error[] = "could not open BMP image for reading or read error";

bmp_file_header read_file_header(xtd::bistream& in) {
  bmp_file_header h;
  h.signature = in.read_le<std::uint16_t>();
  h.file_size = in.read_le<std::uint32_t>();
  h.reserved1 = in.read_le<std::uint16_t>();
  h.reserved2 = in.read_le<std::uint16_t>();
  h.pixel_offset = in.read_le<std::uint32_t>();
  return h;
}

gdi::bitmap_info_header read_info_header(xtd::bistream& in) {
  gdi::bitmap_info_header h;
  h.biSize = in.read_le<std::uint32_t>();
  h.biWidth = in.read_le<std::int32_t>();
  h.biHeight = in.read_le<std::int32_t>();
  h.biPlanes = in.read_le<std::uint16_t>();
  h.biBitCount = in.read_le<std::uint16_t>();
  h.biCompression = in.read_le<std::uint32_t>();
  h.biSizeImage = in.read_le<std::uint32_t>();
  h.biXPelsPerMeter = in.read_le<std::int32_t>();
  h.biYPelsPerMeter = in.read_le<std::int32_t>();
  h.biClrUsed = in.read_le<std::uint32_t>();
  h.biClrImportant = in.read_le<std::uint32_t>();
  return h;
}

std::int32_t as_value(std::uint64_t field) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(field, INT32_MAX));
}

// Palette entries as stored: blue, green, red and a fourth byte that becomes alpha.
std::array<img::bgra, 256> read_palette(const bmp_header& header, std::uint32_t entries) {
  std::array<img::bgra, 256> palette{};
  header.in->seekg(bmp_palette_offset(header));
  header.in->read_bytes(palette.data(), std::size_t{entries} * 4);
  return palette;
}

void read_bmp_mask_pixels(bmp_header& header, img::image<img::bgra>& image) {
  const std::array<img::bgra, 256> palette = read_palette(header, 2);
  img::bitmask bits;
  read_bmp_rows(header, bits);
  image.resize(0, 0);
  img::codec::set_row_order(image, bits.top_down == 1);
  image.resize(bits.width, bits.height, 4);
  for (std::uint32_t y = 0; y < bits.height; ++y) {
    img::bgra* out = image.rows[y];
    for (std::uint32_t x = 0; x < bits.width; ++x) out[x] = palette[bits.get(x, y) ? 1 : 0];
  }
}

}  // namespace

bmp_header read_bmp_header(xtd::bistream& in) {
  bmp_header h;
  h.in = &in;
  h.start = in.tellg();
  h.file = read_file_header(in);
  // Checked before the info header is read, so that a short file of another format is refused as
  // foreign rather than as cut short.
  if (h.file.signature != bmp_signature) throw img::unsupported(0, h.file.signature);
  h.info = read_info_header(in);
  if (h.info.biCompression != 0) throw img::unsupported(1, static_cast<std::int32_t>(h.info.biCompression));
  if (h.info.biWidth < 0) throw img::unsupported(4, h.info.biWidth);
  return h;
}

std::streamoff bmp_palette_offset(const bmp_header& header) {
  // Files with the larger V4 and V5 headers keep their palette behind those headers. Sizes below
  // that of the 40-byte header that is read (older layouts) do not move the palette into it.
  const std::uint32_t info_size = std::max<std::uint32_t>(header.info.biSize, 40);
  return header.start + 14 + std::streamoff{info_size};
}

namespace {

struct row_geometry {
  std::uint32_t width = 0;
  std::uint32_t rows = 0;
  bool top_row_first = false;
};

// Moves the stream to the pixel rows and checks, before anything is allocated, that rows of
// `row_bytes` per pixel row can be held and that the file holds them; the record's height then
// becomes the row count.
template <class Raster>
row_geometry seek_bmp_rows(bmp_header& header) {
  row_geometry g;
  g.top_row_first = header.info.biHeight < 0;
  const std::uint64_t rows = g.top_row_first ? -std::int64_t{header.info.biHeight} : header.info.biHeight;
  g.width = static_cast<std::uint32_t>(header.info.biWidth);
  const std::streamoff pixels = header.start + std::streamoff{header.file.pixel_offset};
  if (header.in->tellg() != pixels) header.in->seekg(pixels);
  const auto layout = img::layout_of(Raster::row_bytes(g.width), rows, 4);
  img::check_file_dimensions(*header.in, g.width, rows, layout ? layout->size : UINT64_MAX);
  g.rows = static_cast<std::uint32_t>(rows);
  header.info.biHeight = static_cast<std::int32_t>(rows);
  return g;
}

// 24-bit rows are read a slice at a time and widened straight into the result, which keeps the
// slice in the cache and spares a second full-size buffer.
void read_bmp_bgr_pixels(bmp_header& header, img::image<img::bgra>& image) {
  const row_geometry g = seek_bmp_rows<img::image<img::bgr>>(header);
  img::codec::set_row_order(image, g.top_row_first);
  image.resize(g.width, g.rows, 4);
  const auto stride = static_cast<std::size_t>(gdi::dib_row_bytes(g.width, 24));
  const std::size_t slice_rows = std::max<std::size_t>(1, (std::size_t{1} << 18) / std::max<std::size_t>(stride, 1));
  std::vector<unsigned char> slice(std::min<std::size_t>(slice_rows, g.rows) * stride);
  for (std::uint32_t first = 0; first < g.rows; first += static_cast<std::uint32_t>(slice_rows)) {
    const std::size_t count = std::min<std::size_t>(slice_rows, g.rows - first);
    header.in->read_bytes(slice.data(), count * stride);
    for (std::size_t k = 0; k < count; ++k)
      img::widen_bgr_row(slice.data() + k * stride, image.data + (first + k) * image.stride, g.width);
  }
}

}  // namespace

template <class Raster>
void read_bmp_rows(bmp_header& header, Raster& raster) {
  const row_geometry g = seek_bmp_rows<Raster>(header);
  img::codec::set_row_order(raster, g.top_row_first);
  raster.resize(g.width, g.rows, 4);
  header.in->read_bytes(raster.data, static_cast<std::size_t>(raster.size));
}

template void read_bmp_rows(bmp_header&, img::image<img::bgra>&);
template void read_bmp_rows(bmp_header&, img::image<img::bgr>&);
template void read_bmp_rows(bmp_header&, img::image<unsigned char>&);
template void read_bmp_rows(bmp_header&, img::bitmask&);

void read_bmp_palette(bmp_header& header, img::image<img::bgra>& image) {
  const std::uint32_t entries = header.info.biClrUsed == 0 ? 256 : header.info.biClrUsed;
  if (entries > 256) throw img::bad(1, as_value(entries));  // indices the 8-bit pixels cannot reach
  const std::array<img::bgra, 256> palette = read_palette(header, entries);
  img::image<unsigned char> indices;
  read_bmp_rows(header, indices);
  img::codec::set_row_order(image, indices.top_down == 1);
  image.resize(indices.width, indices.height, 4);
  for (std::uint32_t y = 0; y < indices.height; ++y) {
    const unsigned char* in = indices.rows[y];
    img::bgra* out = image.rows[y];
    for (std::uint32_t x = 0; x < indices.width; ++x) {
      if (in[x] >= entries) throw img::bad(1, in[x]);
      out[x] = palette[in[x]];
    }
  }
}

void read_bmp_pixels(xtd::bistream& in, img::image<img::bgra>& image) {
  bmp_header header = read_bmp_header(in);
  switch (header.info.biBitCount) {
    case 32:
      read_bmp_rows(header, image);
      return;
    case 24:
      read_bmp_bgr_pixels(header, image);
      return;
    case 8:
      read_bmp_palette(header, image);
      return;
    case 1:
      read_bmp_mask_pixels(header, image);
      return;
    default:
      throw img::unsupported(2, header.info.biBitCount);
  }
}

bool bmp_info(const std::string& file_name, ImageInfo* info) {
  return img::codec::probe_file(file_name, [&](xtd::bistream& in) {
    const bmp_header header = read_bmp_header(in);
    const std::uint16_t bits = header.info.biBitCount;
    if (bits != 1 && bits != 8 && bits != 24 && bits != 32) return false;
    if (info != nullptr) {
      const std::uint64_t rows = std::abs(std::int64_t{header.info.biHeight});
      *info = ImageInfo{file_name, "BMP", header.info.biWidth, as_value(rows), bits, true};
    }
    return true;
  });
}

void read_bmp_file(const std::string& file_name, img::image<img::bgra>& image) {
  img::codec::read_file(file_name, bmp_read_error, [&](xtd::bistream& in) { read_bmp_pixels(in, image); });
}

void write_bmp(const std::string& file_name, const img::image<img::bgra>& image, bmp_body_writer body) {
  img::codec::write_file(file_name, [&](xtd::bostream& out) { body(out, image); });
}

void write_bmp_headers(xtd::bostream& out, std::uint32_t width, std::uint32_t height,
                       std::uint16_t bit_count, std::uint32_t palette_bytes, std::uint32_t pixel_bytes) {
  const std::uint32_t pixel_offset = bmp_headers_size + palette_bytes;
  out.write_le(bmp_signature).write_le(pixel_offset + pixel_bytes);
  out.write_le<std::uint16_t>(0).write_le<std::uint16_t>(0).write_le(pixel_offset);
  out.write_le<std::uint32_t>(40).write_le(static_cast<std::int32_t>(width)).write_le(static_cast<std::int32_t>(height));
  out.write_le<std::uint16_t>(1).write_le(bit_count);
  for (int field = 0; field < 6; ++field) out.write_le<std::uint32_t>(0);  // compression .. colours important
}

void write_bmp32(xtd::bostream& out, const img::image<img::bgra>& image) {
  const img::image<img::bgra>* rows = &image;
  img::image<img::bgra> bottom_up;
  if (image.stride != image.width * 4 || image.top_down != 0) {
    bottom_up.top_down = 0;
    bottom_up.assign(image);
    rows = &bottom_up;
  }
  write_bmp_headers(out, rows->width, rows->height, 32, 0, static_cast<std::uint32_t>(rows->size));
  out.write_bytes(rows->data, static_cast<std::size_t>(rows->size));
}

void write_bmp24(xtd::bostream& out, const img::image<img::bgra>& image) {
  img::image<img::bgr> bottom_up;
  bottom_up.top_down = 0;
  img::bgra_to_bgr(bottom_up, image);
  const std::size_t pixel_bytes = std::size_t{bottom_up.width} * 3;
  for (img::bgr* row : bottom_up.rows)  // padding written as zeros, not as stale heap bytes
    std::fill(reinterpret_cast<unsigned char*>(row) + pixel_bytes, reinterpret_cast<unsigned char*>(row) + bottom_up.stride, 0);
  write_bmp_headers(out, bottom_up.width, bottom_up.height, 24, 0, static_cast<std::uint32_t>(bottom_up.size));
  out.write_bytes(bottom_up.data, static_cast<std::size_t>(bottom_up.size));
}
