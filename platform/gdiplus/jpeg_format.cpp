// JPEG through libjpeg-turbo, which decodes straight into blue, green, red, alpha rows. Errors
// arrive by longjmp, so the functions that call setjmp keep no object with a destructor alive
// across the library calls.

// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h>

#include "platform/gdiplus/internal/formats.h"

namespace gdiplus::formats {
namespace {

// The quality the encoder uses when no parameter says otherwise.
constexpr int default_quality = 75;

struct ErrorManager {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void fail(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX] = {};
  (*info->err->format_message)(info, message);
  report_failure(std::string("JPEG decoder: ") + message);
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
void stay_quiet(j_common_ptr, int) {}

void use_errors(jpeg_common_struct& info, ErrorManager& errors) {
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = fail;
  errors.manager.emit_message = stay_quiet;
}

// Inverted CMYK, as Adobe writes it, to blue, green, red, alpha in place.
void cmyk_to_bgra(unsigned char* row, std::uint32_t width) {
  for (std::uint32_t x = 0; x < width; ++x) {
    unsigned char* p = row + std::size_t{x} * 4;
    const unsigned c = p[0], m = p[1], y = p[2], k = p[3];
    p[0] = static_cast<unsigned char>(y * k / 255);
    p[1] = static_cast<unsigned char>(m * k / 255);
    p[2] = static_cast<unsigned char>(c * k / 255);
    p[3] = 255;
  }
}

Status read_jpeg(Bytes bytes, Header& header, Rows rows) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  use_errors(*reinterpret_cast<jpeg_common_struct*>(&info), errors);
  jpeg_create_decompress(&info);
  volatile Status status = Status::UnknownImageFormat;
  if (setjmp(errors.jump) == 0) {
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    header = {info.image_width, info.image_height,
              info.jpeg_color_space == JCS_GRAYSCALE ? PixelFormat::Format8bppIndexed : PixelFormat::Format24bppRGB};
    if (rows != nullptr) {
      status = Status::GenericError;
      const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
      info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
      jpeg_start_decompress(&info);
      while (info.output_scanline < info.output_height) {
        unsigned char* row = rows[info.output_scanline];
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk) cmyk_to_bgra(row, info.output_width);
      }
      jpeg_finish_decompress(&info);
    }
    status = Status::Ok;
  }
  jpeg_destroy_decompress(&info);
  return status;
}

bool matches(Bytes bytes) { return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF; }

Status probe(Bytes bytes, Header& header) { return read_jpeg(bytes, header, nullptr); }

Status decode(Bytes bytes, const Header& expected, Rows rows) {
  Header header;
  const Status status = read_jpeg(bytes, header, rows);
  return status == Status::Ok && header.width == expected.width && header.height == expected.height
             ? Status::Ok
             : Status::GenericError;
}

Status compress(const Source& source, unsigned char* row_bgra, unsigned char* row_bgr, unsigned char** out,
                unsigned long* size) {
  jpeg_compress_struct info;
  ErrorManager errors;
  use_errors(*reinterpret_cast<jpeg_common_struct*>(&info), errors);
  jpeg_create_compress(&info);
  volatile Status status = Status::GenericError;
  if (setjmp(errors.jump) == 0) {
    jpeg_mem_dest(&info, out, size);
    info.image_width = source.width;
    info.image_height = source.height;
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, default_quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (std::uint32_t y = 0; y < source.height; ++y) {
      source.row_bgra(y, row_bgra);
      for (std::uint32_t x = 0; x < source.width; ++x) std::memcpy(row_bgr + x * 3, row_bgra + x * 4, 3);
      jpeg_write_scanlines(&info, &row_bgr, 1);
    }
    jpeg_finish_compress(&info);
    status = Status::Ok;
  }
  jpeg_destroy_compress(&info);
  return status;
}

Status encode(const Source& source, std::vector<unsigned char>& out) {
  std::vector<unsigned char> row_bgra(std::size_t{source.width} * 4), row_bgr(std::size_t{source.width} * 3);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  const Status status = compress(source, row_bgra.data(), row_bgr.data(), &bytes, &size);
  if (status == Status::Ok) out.assign(bytes, bytes + size);
  std::free(bytes);
  return status;
}

}  // namespace

const Format jpeg{matches, probe, decode, encode};

}  // namespace gdiplus::formats
