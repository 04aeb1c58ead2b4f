#include "image/internal/tga_codec.h"

#include <stdexcept>

#include "image/internal/codec_support.h"
#include "image/internal/conversions.h"
#include "image/internal/file_limits.h"
#include "image/internal/io_error.h"

namespace {

constexpr char tga_read_error[] = "could not open TGA image for reading or read error";

bool has_colour_map(const tga_header& h) { return h.colour_map_type != 0; }

// Grey-scale image types: their pixels are neither colours nor colour-map indices.
bool is_grey(const tga_header& h) { return h.image_type == 3 || h.image_type == 11; }

img::bgr expand555(std::uint16_t v) { return {img::expand5(v), img::expand5(v >> 5), img::expand5(v >> 10)}; }

tga_header read_header(xtd::bistream& in) {
  tga_header h;
  h.id_length = in.read_le<std::uint8_t>();
  h.colour_map_type = in.read_le<std::uint8_t>();
  h.image_type = in.read_le<std::uint8_t>();
  h.colour_map_first = in.read_le<std::uint16_t>();
  h.colour_map_length = in.read_le<std::uint16_t>();
  h.colour_map_entry_size = in.read_le<std::uint8_t>();
  h.x_origin = in.read_le<std::uint16_t>();
  h.y_origin = in.read_le<std::uint16_t>();
  h.width = in.read_le<std::uint16_t>();
  h.height = in.read_le<std::uint16_t>();
  h.pixel_depth = in.read_le<std::uint8_t>();
  h.descriptor = in.read_le<std::uint8_t>();
  return h;
}

img::bgr read_colour_map_entry(xtd::bistream& in, unsigned entry_size) {
  switch (entry_size) {
    case 15:
    case 16:
      return expand555(in.read_le<std::uint16_t>());
    case 24:
    case 32: {
      unsigned char bytes[4];
      in.read_bytes(bytes, entry_size / 8);
      return {bytes[0], bytes[1], bytes[2]};
    }
    default: {
      const auto grey = in.read_le<std::uint8_t>();
      return {grey, grey, grey};
    }
  }
}

// Reads and checks the header, skips the ID field and reads the colour map.
tga_header read_checked_header(xtd::bistream& in, tga_colour_map& map) {
  const tga_header h = read_header(in);
  if (h.image_type == 0 || h.image_type > 11) throw img::unsupported(0, h.image_type);
  if ((h.descriptor & 0xC0) != 0) throw img::unsupported(3, 0);
  const unsigned depth = h.pixel_depth;
  const bool true_colour = depth == 24 || depth == 32;
  if (true_colour && has_colour_map(h)) throw img::bad(0, 0);
  // A grey-scale file of 16 bits (grey and alpha) would otherwise be taken for 5-5-5 colours.
  if (!has_colour_map(h) && (is_grey(h) || (!true_colour && depth != 15 && depth != 16)))
    throw img::unsupported(6, 0);
  in.seekg(h.id_length, std::ios::cur);
  if (has_colour_map(h)) {
    map.entry_size = h.colour_map_entry_size;
    map.entries.resize(h.colour_map_length);
    for (img::bgr& entry : map.entries) entry = read_colour_map_entry(in, map.entry_size);
  }
  return h;
}

img::bgra look_up(const tga_colour_map& map, unsigned index) {
  if (index >= map.entries.size()) throw img::bad(1, static_cast<std::int32_t>(index));
  const img::bgr& c = map.entries[index];
  return {c.b, c.g, c.r, 0};
}

// Stored pixel forms: how many bytes a pixel takes and what it becomes.
struct bgra32_form {
  static constexpr unsigned bytes = 4;
  img::bgra operator()(const unsigned char* p) const { return {p[0], p[1], p[2], p[3]}; }
};
struct bgr24_form {
  static constexpr unsigned bytes = 3;
  img::bgra operator()(const unsigned char* p) const { return {p[0], p[1], p[2], 0}; }
};
struct rgb555_form {
  static constexpr unsigned bytes = 2;
  img::bgra operator()(const unsigned char* p) const {
    const img::bgr c = expand555(static_cast<std::uint16_t>(p[0] | p[1] << 8));
    return {c.b, c.g, c.r, 0};
  }
};
struct index16_form {
  static constexpr unsigned bytes = 2;
  const tga_colour_map* map;
  img::bgra operator()(const unsigned char* p) const { return look_up(*map, p[0] | p[1] << 8u); }
};
struct index8_form {
  static constexpr unsigned bytes = 1;
  const tga_colour_map* map;
  img::bgra operator()(const unsigned char* p) const { return look_up(*map, p[0]); }
};

// Refuses what cannot be held before allocating; `bytes_per_pixel` is the stored form's size. Run
// length data needs at least one packet of header and pixel for every 128 pixels.
void check_dimensions(xtd::bistream& in, const tga_header& h, unsigned bytes_per_pixel) {
  const std::uint64_t pixels = std::uint64_t{h.width} * h.height;
  const std::uint64_t needed = h.run_length() ? (pixels + 127) / 128 * (1 + bytes_per_pixel) : pixels * bytes_per_pixel;
  img::check_file_dimensions(in, h.width, h.height, needed);
}

// Packets of (h & 0x7F) + 1 pixels, raw when bit 7 of h is clear, one repeated pixel when set,
// running on across the ends of rows; decoding ends at the last pixel, also inside a packet.
template <class Form>
void decode_tga_rle(xtd::bistream& in, const tga_header& h, img::image<img::bgra>& image, Form form) {
  check_dimensions(in, h, Form::bytes);
  img::codec::set_row_order(image, true);
  image.resize(h.width, h.height, 4);
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  unsigned char stored[128 * Form::bytes];
  while (row < h.height) {
    const auto packet = in.read_le<std::uint8_t>();
    const unsigned count = (packet & 0x7Fu) + 1;
    const bool run = (packet & 0x80u) != 0;
    in.read_bytes(stored, run ? Form::bytes : std::min<std::uint64_t>(count, std::uint64_t{h.width} * (h.height - row) - column) * Form::bytes);
    for (unsigned i = 0; i < count && row < h.height; ++i) {
      const std::uint32_t picture_row = h.top_row_first() ? row : h.height - 1 - row;
      image.rows[picture_row][column] = form(stored + (run ? 0 : i * Form::bytes));
      if (++column == h.width) {
        column = 0;
        ++row;
      }
    }
  }
}

// Reads the stored rows as they lie in the file into a packed raster of the file's row order.
template <class P>
void read_packed_rows(xtd::bistream& in, const tga_header& h, img::image<P>& rows) {
  check_dimensions(in, h, sizeof(P));
  img::codec::set_row_order(rows, h.top_row_first());
  rows.resize(h.width, h.height, 1);
  in.read_bytes(rows.data, static_cast<std::size_t>(rows.size));
}

template <class P, class Convert>
void convert_packed(const img::image<P>& rows, img::image<img::bgra>& image, Convert convert) {
  img::codec::set_row_order(image, rows.top_down == 1);
  image.resize(rows.width, rows.height, 4);
  for (std::uint32_t y = 0; y < rows.height; ++y)
    for (std::uint32_t x = 0; x < rows.width; ++x) image.rows[y][x] = convert(rows.rows[y][x]);
}

void decode_tga_raw16(xtd::bistream& in, const tga_header& h, img::image<img::bgra>& image, const tga_colour_map* map) {
  if (map != nullptr) {
    img::image<unsigned short> indices;
    read_packed_rows(in, h, indices);
    convert_packed(indices, image, [map](unsigned short index) { return look_up(*map, index); });
    return;
  }
  img::image<img::rgb555> colours;
  read_packed_rows(in, h, colours);
  img::codec::set_row_order(image, colours.top_down == 1);
  img::rgb555_to_bgra(image, colours);
}

void decode_raw(xtd::bistream& in, const tga_header& h, img::image<img::bgra>& image, const tga_colour_map* map) {
  switch (h.pixel_depth) {
    case 32:
      check_dimensions(in, h, 4);
      img::codec::set_row_order(image, h.top_row_first());
      image.resize(h.width, h.height, 4);
      in.read_bytes(image.data, static_cast<std::size_t>(image.size));
      return;
    case 24: {
      img::image<img::bgr> rows;
      read_packed_rows(in, h, rows);
      img::codec::set_row_order(image, rows.top_down == 1);
      img::bgr_to_bgra(image, rows);
      return;
    }
    case 15:
    case 16:
      decode_tga_raw16(in, h, image, map);
      return;
    default: {
      img::image<unsigned char> indices;
      read_packed_rows(in, h, indices);
      convert_packed(indices, image, [map](unsigned char index) { return look_up(*map, index); });
    }
  }
}

void decode_run_length(xtd::bistream& in, const tga_header& h, img::image<img::bgra>& image, const tga_colour_map* map) {
  switch (h.pixel_depth) {
    case 32:
      return decode_tga_rle(in, h, image, bgra32_form{});
    case 24:
      return decode_tga_rle(in, h, image, bgr24_form{});
    case 15:
    case 16:
      if (map != nullptr) return decode_tga_rle(in, h, image, index16_form{map});
      return decode_tga_rle(in, h, image, rgb555_form{});
    default:
      return decode_tga_rle(in, h, image, index8_form{map});
  }
}

void write_header(xtd::bostream& out, const img::image<img::bgra>& image, std::uint8_t depth) {
  if (image.width > UINT16_MAX || image.height > UINT16_MAX)
    throw std::length_error("a TGA file holds at most 65535 x 65535 pixels, not " + std::to_string(image.width) +
                            " x " + std::to_string(image.height));
  const unsigned char start[12] = {0, 0, 2};  // no ID, no colour map, uncompressed true colour
  out.write_bytes(start, sizeof start);
  out.write_le(static_cast<std::uint16_t>(image.width)).write_le(static_cast<std::uint16_t>(image.height));
  out.write_le(depth).write_le<std::uint8_t>(image.top_down == 1 ? 0x20 : 0x00);
}

}  // namespace

void read_tga_pixels(xtd::bistream& in, img::image<img::bgra>& image) {
  tga_colour_map map;
  const tga_header h = read_checked_header(in, map);
  const tga_colour_map* colours = has_colour_map(h) ? &map : nullptr;
  if (h.run_length()) {
    decode_run_length(in, h, image, colours);
  } else {
    decode_raw(in, h, image, colours);
  }
}

bool tga_info(const std::string& file_name, ImageInfo* info) {
  return img::codec::probe_file(file_name, [&](xtd::bistream& in) {
    tga_colour_map map;
    const tga_header h = read_checked_header(in, map);
    if (info != nullptr) *info = ImageInfo{file_name, "TGA", h.width, h.height, h.pixel_depth, !h.run_length()};
    return true;
  });
}

void read_tga_file(const std::string& file_name, img::image<img::bgra>& image) {
  img::codec::read_file(file_name, tga_read_error, [&](xtd::bistream& in) { read_tga_pixels(in, image); });
}

void write_tga(const std::string& file_name, const img::image<img::bgra>& image, tga_body_writer body) {
  img::codec::write_file(file_name, [&](xtd::bostream& out) { body(out, image); });
}

// Rows go out in the order they lie in memory, packed; the descriptor tells a reader which order.
void write_tga32(xtd::bostream& out, const img::image<img::bgra>& image) {
  write_header(out, image, 32);
  const std::size_t row_bytes = std::size_t{image.width} * 4;
  if (image.stride == row_bytes) {
    out.write_bytes(image.data, static_cast<std::size_t>(image.size));
    return;
  }
  for (std::uint32_t i = 0; i < image.height; ++i) out.write_bytes(image.data + std::size_t{i} * image.stride, row_bytes);
}

void write_tga24(xtd::bostream& out, const img::image<img::bgra>& image) {
  write_header(out, image, 24);
  std::vector<img::bgr> packed(image.width);
  for (std::uint32_t i = 0; i < image.height; ++i) {
    const auto* row = reinterpret_cast<const img::bgra*>(image.data + std::size_t{i} * image.stride);
    for (std::uint32_t x = 0; x < image.width; ++x) packed[x] = {row[x].b, row[x].g, row[x].r};
    out.write_bytes(packed.data(), packed.size() * sizeof(img::bgr));
  }
}
