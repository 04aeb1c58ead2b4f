// BMP: uncompressed 1, 4, 8, 16, 24 and 32 bits, bit fields, RLE8 and RLE4, core and info
// headers up to version 5. The encoder writes 24-bit files, or 32-bit ones for pixels with alpha.

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/gdiplus/internal/formats.h"

namespace gdiplus::formats {
namespace {

enum Compression : std::uint32_t { rgb = 0, rle8 = 1, rle4 = 2, bitfields = 3, alpha_bitfields = 6 };

std::uint32_t u16(Bytes b, std::size_t at) { return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8; }
std::uint32_t u32(Bytes b, std::size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }

struct Dib {
  std::uint32_t header_size = 0;
  std::int64_t width = 0, height = 0;  // height < 0: top row first
  std::uint32_t bits = 0, compression = rgb, colours = 0;
  std::uint32_t masks[4] = {};  // red, green, blue, alpha
  std::size_t palette_at = 0, palette_entry = 4, pixels_at = 0;
};

bool parse(Bytes b, Dib& d) {
  if (b.size() < 26) return false;
  d.pixels_at = u32(b, 10);
  d.header_size = u32(b, 14);
  if (d.header_size == 12) {
    d.width = u16(b, 18);
    d.height = static_cast<std::int16_t>(u16(b, 20));
    d.bits = u16(b, 24);
    d.palette_entry = 3;
  } else {
    if (d.header_size < 40 || b.size() < 14 + std::size_t{40}) return false;
    d.width = static_cast<std::int32_t>(u32(b, 18));
    d.height = static_cast<std::int32_t>(u32(b, 22));
    d.bits = u16(b, 28);
    d.compression = u32(b, 30);
    d.colours = u32(b, 46);
    std::size_t masks_after_header = 0;
    if (d.compression == bitfields || d.compression == alpha_bitfields) {
      // Masks follow a 40-byte header; longer headers hold them (alpha from version 3 on).
      const std::size_t count = d.compression == alpha_bitfields || d.header_size >= 56 ? 4 : 3;
      if (b.size() < 14 + 40 + count * 4) return false;
      for (std::size_t i = 0; i < count; ++i) d.masks[i] = u32(b, 14 + 40 + i * 4);
      if (d.header_size == 40) masks_after_header = count * 4;
    }
    d.palette_at = 14 + std::size_t{d.header_size} + masks_after_header;
  }
  if (d.palette_at == 0) d.palette_at = 14 + std::size_t{d.header_size};
  const bool known_bits = d.bits == 1 || d.bits == 4 || d.bits == 8 || d.bits == 16 || d.bits == 24 || d.bits == 32;
  const bool known_compression =
      d.compression == rgb || (d.compression == rle8 && d.bits == 8) || (d.compression == rle4 && d.bits == 4) ||
      ((d.compression == bitfields || d.compression == alpha_bitfields) && (d.bits == 16 || d.bits == 32));
  const std::int64_t rows = d.height < 0 ? -d.height : d.height;
  const bool top_down_ok = d.height > 0 || d.compression == rgb || d.compression == bitfields;
  return known_bits && known_compression && top_down_ok && has_pixels(std::uint64_t(std::max<std::int64_t>(d.width, 0)),
                                                                            std::uint64_t(rows));
}

bool matches(Bytes bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

PixelFormat native_format(const Dib& d) {
  switch (d.bits) {
    case 1: return PixelFormat::Format1bppIndexed;
    case 4: return PixelFormat::Format4bppIndexed;
    case 8: return PixelFormat::Format8bppIndexed;
    case 32: return d.masks[3] != 0 ? PixelFormat::Format32bppARGB : PixelFormat::Format32bppRGB;
    default: return PixelFormat::Format24bppRGB;
  }
}

Status probe(Bytes bytes, Header& header) {
  Dib d;
  if (!parse(bytes, d)) return Status::UnknownImageFormat;
  header = {static_cast<std::uint32_t>(d.width), static_cast<std::uint32_t>(d.height < 0 ? -d.height : d.height),
            native_format(d)};
  return Status::Ok;
}

// One channel taken out of a pixel word by its mask and widened to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
  explicit Channel(std::uint32_t m) : mask(m), shift(m ? std::countr_zero(m) : 0), max(m ? m >> shift : 0) {}
  unsigned char operator()(std::uint32_t word, unsigned char none) const {
    return max == 0 ? none : static_cast<unsigned char>(((word & mask) >> shift) * 255u / max);
  }
};

struct Palette {
  std::vector<std::uint32_t> entries;  // 0xAARRGGBB
  Status load(Bytes b, const Dib& d) {
    std::size_t count = d.bits <= 8 ? std::size_t{1} << d.bits : 0;
    if (d.colours != 0 && d.bits <= 8) count = std::min<std::size_t>(count, d.colours);
    if (d.palette_at + count * d.palette_entry > b.size()) return Status::GenericError;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = d.palette_at + i * d.palette_entry;
      entries.push_back(0xFF000000u | std::uint32_t{b[at + 2]} << 16 | std::uint32_t{b[at + 1]} << 8 | b[at]);
    }
    return Status::Ok;
  }
  // An index beyond the palette shows black, as the system's decoders do.
  void put(std::uint32_t index, unsigned char* p) const {
    const std::uint32_t c = index < entries.size() ? entries[index] : 0xFF000000u;
    p[0] = static_cast<unsigned char>(c);
    p[1] = static_cast<unsigned char>(c >> 8);
    p[2] = static_cast<unsigned char>(c >> 16);
    p[3] = 255;
  }
};

void put_word(std::uint32_t word, const Channel (&channels)[4], unsigned char* p) {
  p[0] = channels[2](word, 0);
  p[1] = channels[1](word, 0);
  p[2] = channels[0](word, 0);
  p[3] = channels[3](word, 255);
}

Status decode_plain(Bytes b, const Dib& d, const Palette& palette, Rows rows) {
  const auto width = static_cast<std::uint32_t>(d.width);
  const std::uint32_t height = static_cast<std::uint32_t>(d.height < 0 ? -d.height : d.height);
  const std::size_t stride = (std::size_t{width} * d.bits + 31) / 32 * 4;
  if (d.pixels_at > b.size() || (b.size() - d.pixels_at) / stride < height) return Status::GenericError;
  // Without bit fields, 16-bit words are 5-5-5 and wider pixels plain bytes (their fourth unused).
  const std::uint32_t* masks = d.masks;
  static constexpr std::uint32_t words555[4] = {0x7C00, 0x03E0, 0x001F, 0};
  static constexpr std::uint32_t bytes888[4] = {0xFF0000, 0xFF00, 0xFF, 0};
  if (d.compression == rgb) masks = d.bits == 16 ? words555 : bytes888;
  const Channel channels[4] = {Channel(masks[0]), Channel(masks[1]), Channel(masks[2]), Channel(masks[3])};
  for (std::uint32_t stored = 0; stored < height; ++stored) {
    const unsigned char* s = b.data() + d.pixels_at + stored * stride;
    unsigned char* out = rows[d.height < 0 ? stored : height - 1 - stored];
    for (std::uint32_t x = 0; x < width; ++x) {
      unsigned char* p = out + std::size_t{x} * 4;
      switch (d.bits) {
        case 1: palette.put((s[x / 8] >> (7 - x % 8)) & 1, p); break;
        case 4: palette.put((s[x / 2] >> (x % 2 ? 0 : 4)) & 15, p); break;
        case 8: palette.put(s[x], p); break;
        case 16: put_word(u16(Bytes(s, 2 * (x + 1)), 2 * x), channels, p); break;
        case 24: put_word(std::uint32_t{s[3 * x]} | std::uint32_t{s[3 * x + 1]} << 8 | std::uint32_t{s[3 * x + 2]} << 16, channels, p); break;
        default: put_word(u32(Bytes(s, 4 * (x + 1)), 4 * x), channels, p); break;
      }
    }
  }
  return Status::Ok;
}

Status decode_rle(Bytes b, const Dib& d, const Palette& palette, Rows rows) {
  const auto width = static_cast<std::uint32_t>(d.width);
  const auto height = static_cast<std::uint32_t>(d.height);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) palette.put(0, rows[y] + std::size_t{x} * 4);
  }
  std::size_t at = d.pixels_at;
  std::uint32_t x = 0, line = 0;  // line counts from the bottom row
  const auto put = [&](std::uint32_t index) {
    if (x < width && line < height) palette.put(index, rows[height - 1 - line] + std::size_t{x} * 4);
    ++x;
  };
  while (at + 1 < b.size() && line < height) {
    const unsigned count = b[at], value = b[at + 1];
    at += 2;
    if (count > 0) {
      for (unsigned i = 0; i < count; ++i) put(d.bits == 8 ? value : (i % 2 ? value & 15 : value >> 4));
    } else if (value == 0) {
      x = 0;
      ++line;
    } else if (value == 1) {
      return Status::Ok;
    } else if (value == 2) {
      if (at + 1 >= b.size()) return Status::GenericError;
      x += b[at];
      line += b[at + 1];
      at += 2;
    } else {
      const std::size_t bytes = d.bits == 8 ? value : (value + 1) / 2;
      if (at + bytes > b.size()) return Status::GenericError;
      for (unsigned i = 0; i < value; ++i) put(d.bits == 8 ? b[at + i] : (i % 2 ? b[at + i / 2] & 15 : b[at + i / 2] >> 4));
      at += (bytes + 1) / 2 * 2;
    }
  }
  return line >= height ? Status::Ok : Status::GenericError;
}

Status decode(Bytes bytes, const Header& header, Rows rows) {
  Dib d;
  if (!parse(bytes, d) || std::uint64_t(d.width) != header.width) return Status::GenericError;
  Palette palette;
  if (const Status status = palette.load(bytes, d); status != Status::Ok) return status;
  if (d.compression == rle8 || d.compression == rle4) return decode_rle(bytes, d, palette, rows);
  return decode_plain(bytes, d, palette, rows);
}

void put_u16(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
  put_u16(out, v & 0xFFFF);
  put_u16(out, v >> 16);
}

Status encode(const Source& source, std::vector<unsigned char>& out) {
  const std::uint32_t bytes_per_pixel = source.has_alpha() ? 4 : 3;
  const std::uint64_t stride = (std::uint64_t{source.width} * bytes_per_pixel + 3) / 4 * 4;
  const std::uint64_t image = stride * source.height;
  if (image > 0xFFFFFFFFu - 54) return Status::InvalidParameter;
  out.clear();
  out.reserve(static_cast<std::size_t>(54 + image));
  out.push_back('B');
  out.push_back('M');
  put_u32(out, static_cast<std::uint32_t>(54 + image));
  put_u32(out, 0);
  put_u32(out, 54);
  put_u32(out, 40);
  put_u32(out, source.width);
  put_u32(out, source.height);
  put_u16(out, 1);
  put_u16(out, bytes_per_pixel * 8);
  for (std::uint32_t v : {0u, static_cast<std::uint32_t>(image), 3780u, 3780u, 0u, 0u}) put_u32(out, v);
  std::vector<unsigned char> bgra(std::size_t{source.width} * 4);
  for (std::uint32_t stored = 0; stored < source.height; ++stored) {
    source.row_bgra(source.height - 1 - stored, bgra.data());  // bottom row first
    const std::size_t start = out.size();
    for (std::uint32_t x = 0; x < source.width; ++x)
      out.insert(out.end(), bgra.begin() + x * 4, bgra.begin() + x * 4 + bytes_per_pixel);
    out.resize(start + static_cast<std::size_t>(stride), 0);
  }
  return Status::Ok;
}

}  // namespace

const Format bmp{matches, probe, decode, encode};

}  // namespace gdiplus::formats
