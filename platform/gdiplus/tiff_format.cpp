// TIFF through libtiff, over the bytes in memory. Plain 8-bit RGB and RGBA strips stored top row
// first (what the encoder writes: LZW, unassociated alpha) are read row by row with their alpha
// as stored; every other layout goes through libtiff's RGBA reader, whose premultiplied result
// is made straight.

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/gdiplus/internal/formats.h"

namespace gdiplus::formats {
namespace {

// A file in memory: read-only over the input bytes, or growing in `out`.
struct MemoryFile {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::vector<unsigned char>* out = nullptr;
  std::size_t position = 0;
};

MemoryFile& file_of(thandle_t handle) { return *static_cast<MemoryFile*>(handle); }

tmsize_t read_bytes(thandle_t handle, void* buffer, tmsize_t count) {
  MemoryFile& file = file_of(handle);
  const unsigned char* data = file.out != nullptr ? file.out->data() : file.data;
  const std::size_t size = file.out != nullptr ? file.out->size() : file.size;
  if (count < 0 || file.position >= size) return 0;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), size - file.position);
  std::memcpy(buffer, data + file.position, n);
  file.position += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t write_bytes(thandle_t handle, void* buffer, tmsize_t count) {
  MemoryFile& file = file_of(handle);
  if (file.out == nullptr || count < 0) return -1;
  const auto n = static_cast<std::size_t>(count);
  try {
    if (file.out->size() < file.position + n) file.out->resize(file.position + n);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  std::memcpy(file.out->data() + file.position, buffer, n);
  file.position += n;
  return count;
}

toff_t size_of(thandle_t handle) {
  const MemoryFile& file = file_of(handle);
  return file.out != nullptr ? file.out->size() : file.size;
}

toff_t seek(thandle_t handle, toff_t offset, int whence) {
  MemoryFile& file = file_of(handle);
  const toff_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? size_of(handle) : 0;
  file.position = static_cast<std::size_t>(base + offset);
  return file.position;
}

int close(thandle_t) { return 0; }
int map(thandle_t, void**, toff_t*) { return 0; }
void unmap(thandle_t, void*, toff_t) {}
int stay_quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }
int keep_reason(TIFF*, void*, const char* module, const char* format, va_list arguments) {
  char message[512] = {};
  std::vsnprintf(message, sizeof message, format, arguments);
  report_failure(std::string("TIFF decoder: ") + (module != nullptr ? std::string(module) + ": " : "") + message);
  return 1;
}

struct CloseTiff {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using Tiff = std::unique_ptr<TIFF, CloseTiff>;

// libtiff sizes its own buffers (a strip, a tile, a tag's array) from fields of the file that the
// picture's size does not bound; a file asking for more than this fails to open or decode.
constexpr tmsize_t largest_library_buffer = tmsize_t{1} << 28;

Tiff open(MemoryFile& file, const char* mode) {
  std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
  if (!options) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keep_reason, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), stay_quiet, nullptr);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), largest_library_buffer);
  return Tiff(TIFFClientOpenExt("memory", mode, &file, read_bytes, write_bytes, seek, close, size_of, map, unmap,
                                options.get()));
}

struct Layout {
  std::uint32_t width = 0, height = 0;
  std::uint16_t samples = 1, bits = 1, photometric = PHOTOMETRIC_MINISBLACK, planar = PLANARCONFIG_CONTIG;
  std::uint16_t extra = 0;  // the kind of the first extra sample
  std::uint16_t orientation = ORIENTATION_TOPLEFT;
  bool tiled = false;
};

Layout layout_of(TIFF* tiff) {
  Layout l;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &l.width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &l.height);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &l.bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &l.planar);
  if (TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &l.photometric) == 0) l.photometric = PHOTOMETRIC_MINISBLACK;
  std::uint16_t count = 0;
  std::uint16_t* kinds = nullptr;
  if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) != 0 && count > 0) l.extra = kinds[0];
  TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &l.orientation);
  l.tiled = TIFFIsTiled(tiff) != 0;
  return l;
}

PixelFormat native_format(const Layout& l) {
  if (l.photometric == PHOTOMETRIC_PALETTE || l.photometric == PHOTOMETRIC_MINISBLACK ||
      l.photometric == PHOTOMETRIC_MINISWHITE)
    return l.bits == 1 ? PixelFormat::Format1bppIndexed : PixelFormat::Format8bppIndexed;
  if (l.samples >= 4 && l.photometric == PHOTOMETRIC_RGB)
    return l.extra == EXTRASAMPLE_ASSOCALPHA ? PixelFormat::Format32bppPARGB : PixelFormat::Format32bppARGB;
  return PixelFormat::Format24bppRGB;
}

void unpremultiply(unsigned char* p) {
  const unsigned a = p[3];
  if (a == 0 || a == 255) return;
  for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(std::min(255u, (p[c] * 255u + a / 2) / a));
}

bool matches(Bytes bytes) {
  return bytes.size() >= 4 && ((bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 42 && bytes[3] == 0) ||
                               (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 42));
}

Status probe(Bytes bytes, Header& header) {
  MemoryFile file{bytes.data(), bytes.size()};
  const Tiff tiff = open(file, "rm");
  if (!tiff) return Status::UnknownImageFormat;
  const Layout l = layout_of(tiff.get());
  if (!has_pixels(l.width, l.height)) return Status::InvalidParameter;
  header = {l.width, l.height, native_format(l)};
  return Status::Ok;
}

Status read_strips(TIFF* tiff, const Layout& l, Rows rows) {
  std::vector<unsigned char> line(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
  if (line.size() < std::size_t{l.width} * l.samples) return Status::GenericError;
  for (std::uint32_t y = 0; y < l.height; ++y) {
    if (TIFFReadScanline(tiff, line.data(), y, 0) < 0) return Status::GenericError;
    for (std::uint32_t x = 0; x < l.width; ++x) {
      const unsigned char* s = &line[std::size_t{x} * l.samples];
      unsigned char* p = rows[y] + std::size_t{x} * 4;
      p[0] = s[2];
      p[1] = s[1];
      p[2] = s[0];
      p[3] = l.samples >= 4 ? s[3] : 255;
      if (l.samples >= 4 && l.extra == EXTRASAMPLE_ASSOCALPHA) unpremultiply(p);
    }
  }
  return Status::Ok;
}

Status read_rgba(TIFF* tiff, const Layout& l, Rows rows) {
  std::vector<std::uint32_t> raster(std::size_t{l.width} * l.height);
  if (TIFFReadRGBAImageOriented(tiff, l.width, l.height, raster.data(), ORIENTATION_TOPLEFT, 0) == 0)
    return Status::GenericError;
  for (std::uint32_t y = 0; y < l.height; ++y) {
    for (std::uint32_t x = 0; x < l.width; ++x) {
      const std::uint32_t v = raster[std::size_t{y} * l.width + x];
      unsigned char* p = rows[y] + std::size_t{x} * 4;
      p[0] = static_cast<unsigned char>(TIFFGetB(v));
      p[1] = static_cast<unsigned char>(TIFFGetG(v));
      p[2] = static_cast<unsigned char>(TIFFGetR(v));
      p[3] = static_cast<unsigned char>(TIFFGetA(v));
      unpremultiply(p);
    }
  }
  return Status::Ok;
}

Status decode(Bytes bytes, const Header& header, Rows rows) {
  MemoryFile file{bytes.data(), bytes.size()};
  const Tiff tiff = open(file, "rm");
  if (!tiff) return Status::GenericError;
  const Layout l = layout_of(tiff.get());
  if (l.width != header.width || l.height != header.height) return Status::GenericError;
  const bool plain = l.photometric == PHOTOMETRIC_RGB && l.bits == 8 && l.planar == PLANARCONFIG_CONTIG &&
                     (l.samples == 3 || l.samples == 4) && !l.tiled && l.orientation == ORIENTATION_TOPLEFT;
  return plain ? read_strips(tiff.get(), l, rows) : read_rgba(tiff.get(), l, rows);
}

Status write_tiff(TIFF* tiff, const Source& source) {
  const std::uint16_t samples = source.has_alpha() ? 4 : 3;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, source.width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, source.height);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  if (samples == 4) {
    const std::uint16_t kind = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind);
  }
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  std::vector<unsigned char> bgra(std::size_t{source.width} * 4), line(std::size_t{source.width} * samples);
  for (std::uint32_t y = 0; y < source.height; ++y) {
    source.row_bgra(y, bgra.data());
    for (std::uint32_t x = 0; x < source.width; ++x) {
      const unsigned char* p = &bgra[std::size_t{x} * 4];
      unsigned char* s = &line[std::size_t{x} * samples];
      s[0] = p[2];
      s[1] = p[1];
      s[2] = p[0];
      if (samples == 4) s[3] = p[3];
    }
    if (TIFFWriteScanline(tiff, line.data(), y, 0) < 0) return Status::GenericError;
  }
  return TIFFWriteDirectory(tiff) != 0 ? Status::Ok : Status::GenericError;
}

Status encode(const Source& source, std::vector<unsigned char>& out) {
  MemoryFile file{nullptr, 0, &out};
  Tiff tiff = open(file, "w");
  if (!tiff) return Status::GenericError;
  const Status status = write_tiff(tiff.get(), source);
  tiff.reset();
  return status;
}

}  // namespace

const Format tiff{matches, probe, decode, encode};

}  // namespace gdiplus::formats
