// PNG through libpng. libpng reports errors by longjmp, so the functions that call setjmp keep
// no object with a destructor alive across the libpng calls.

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <string>

#include "platform/gdiplus/internal/formats.h"

namespace gdiplus::formats {
namespace {

struct Input {
  Bytes bytes;
  std::size_t position = 0;
};

void read_bytes(png_structp png, png_bytep out, std::size_t count) {
  auto* input = static_cast<Input*>(png_get_io_ptr(png));
  if (count > input->bytes.size() - input->position) png_error(png, "the data is cut short");
  std::memcpy(out, input->bytes.data() + input->position, count);
  input->position += count;
}

void write_bytes(png_structp png, png_bytep bytes, std::size_t count) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  bool stored = true;
  try {
    out->insert(out->end(), bytes, bytes + count);
  } catch (const std::bad_alloc&) {
    stored = false;
  }
  if (!stored) png_error(png, "out of memory");
}

void flush(png_structp) {}
[[noreturn]] void fail(png_structp png, png_const_charp message) {
  report_failure(std::string("PNG decoder: ") + message);
  png_longjmp(png, 1);
}
void ignore(png_structp, png_const_charp) {}

PixelFormat native_format(int colour_type, int depth) {
  const bool wide = depth == 16;
  switch (colour_type) {
    case PNG_COLOR_TYPE_RGB_ALPHA:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return wide ? PixelFormat::Format64bppARGB : PixelFormat::Format32bppARGB;
    case PNG_COLOR_TYPE_RGB:
      return wide ? PixelFormat::Format48bppRGB : PixelFormat::Format24bppRGB;
    default:  // grey and palette
      if (wide) return PixelFormat::Format48bppRGB;
      if (depth == 1) return PixelFormat::Format1bppIndexed;
      return depth == 8 ? PixelFormat::Format8bppIndexed : PixelFormat::Format4bppIndexed;
  }
}

// Reads the header into `header`; with `rows`, also the pixels as blue, green, red, alpha.
Status read_png(Bytes bytes, Header& header, Rows rows) {
  Input input{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
  if (png == nullptr) return Status::OutOfMemory;
  png_infop info = png_create_info_struct(png);
  volatile Status status = Status::UnknownImageFormat;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &input, read_bytes);
    // Every size the format can give reaches the program's own limit, which judges it alone.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    header = {width, height, native_format(png_get_color_type(png, info), png_get_bit_depth(png, info))};
    if (rows != nullptr) {
      status = Status::GenericError;
      png_set_expand(png);
      png_set_gray_to_rgb(png);
      png_set_strip_16(png);  // the high byte, as the reference decodings keep it
      png_set_bgr(png);
      png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
      png_set_interlace_handling(png);
      png_read_update_info(png, info);
      if (png_get_rowbytes(png, info) != std::size_t{width} * 4) png_error(png, "unexpected row layout");
      png_read_image(png, const_cast<png_bytepp>(rows));
    }
    status = Status::Ok;
  }
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  return status;
}

bool matches(Bytes bytes) { return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0; }

Status probe(Bytes bytes, Header& header) { return read_png(bytes, header, nullptr); }

Status decode(Bytes bytes, const Header& expected, Rows rows) {
  Header header;
  const Status status = read_png(bytes, header, rows);
  return status == Status::Ok && header.width == expected.width && header.height == expected.height
             ? Status::Ok
             : Status::GenericError;
}

Status encode(const Source& source, std::vector<unsigned char>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
  if (png == nullptr) return Status::OutOfMemory;
  png_infop info = png_create_info_struct(png);
  volatile Status status = Status::GenericError;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &out, write_bytes, flush);
    if (source.format == PixelFormat::Format1bppIndexed) {
      png_color palette[2];
      for (int i = 0; i < 2; ++i)
        palette[i] = {static_cast<png_byte>(source.palette[i] >> 16), static_cast<png_byte>(source.palette[i] >> 8),
                      static_cast<png_byte>(source.palette[i])};
      png_set_IHDR(png, info, source.width, source.height, 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                   PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_set_PLTE(png, info, palette, 2);
    } else {
      png_set_IHDR(png, info, source.width, source.height, 8,
                   source.has_alpha() ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                   PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_set_bgr(png);
    }
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(source.rows.data()));
    png_write_end(png, nullptr);
    status = Status::Ok;
  }
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  return status;
}

}  // namespace

const Format png{matches, probe, decode, encode};

}  // namespace gdiplus::formats
