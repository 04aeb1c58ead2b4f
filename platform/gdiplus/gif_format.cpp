// GIF through giflib: the first image of the file over its logical screen. The encoder maps every
// pixel to a fixed palette (the 6 x 6 x 6 colour cube) without dithering.

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/gdiplus/internal/formats.h"

namespace gdiplus::formats {
namespace {

struct Input {
  Bytes bytes;
  std::size_t position = 0;
};

int read_bytes(GifFileType* gif, GifByteType* out, int count) {
  auto* input = static_cast<Input*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), input->bytes.size() - input->position);
  std::memcpy(out, input->bytes.data() + input->position, n);
  input->position += n;
  return static_cast<int>(n);
}

int write_bytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<unsigned char>*>(gif->UserData);
  try {
    out->insert(out->end(), bytes, bytes + count);
  } catch (const std::bad_alloc&) {
    return 0;  // giflib reports the failed write
  }
  return count;
}

struct CloseDecoder {
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using Decoder = std::unique_ptr<GifFileType, CloseDecoder>;

Decoder open(Input& input) { return Decoder(DGifOpen(&input, read_bytes, nullptr)); }

// A call of the decoder failed: its reason is kept for the caller.
Status failed(const GifFileType* gif) {
  report_failure(std::string("GIF decoder: ") + GifErrorString(gif->Error));
  return Status::GenericError;
}

bool matches(Bytes bytes) {
  return bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 || std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

Status probe(Bytes bytes, Header& header) {
  Input input{bytes};
  const Decoder gif = open(input);
  if (!gif) return Status::UnknownImageFormat;
  if (!has_pixels(static_cast<std::uint32_t>(gif->SWidth), static_cast<std::uint32_t>(gif->SHeight)))
    return Status::InvalidParameter;
  header = {static_cast<std::uint32_t>(gif->SWidth), static_cast<std::uint32_t>(gif->SHeight),
            PixelFormat::Format8bppIndexed};
  return Status::Ok;
}

// Picture row of each stored line of an interlaced image: the four passes of GIF.
std::vector<int> line_order(int height, bool interlaced) {
  std::vector<int> order;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = start[pass]; y < height; y += step[pass]) order.push_back(y);
  return order;
}

Status draw_image(GifFileType* gif, int transparent, const Header& header, Rows rows) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) return failed(gif);
  const GifImageDesc& desc = gif->Image;
  const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
  if (map == nullptr || desc.Width <= 0 || desc.Height <= 0) return Status::GenericError;
  std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
  for (int y : line_order(desc.Height, desc.Interlace)) {
    if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return failed(gif);
    const std::int64_t row = std::int64_t{desc.Top} + y;
    if (row < 0 || row >= header.height) continue;
    for (int x = 0; x < desc.Width; ++x) {
      const std::int64_t column = std::int64_t{desc.Left} + x;
      if (column < 0 || column >= header.width) continue;
      unsigned char* p = rows[row] + column * 4;
      if (line[x] >= map->ColorCount) return Status::GenericError;
      const GifColorType& c = map->Colors[line[x]];
      p[0] = c.Blue;
      p[1] = c.Green;
      p[2] = c.Red;
      p[3] = line[x] == transparent ? 0 : 255;
    }
  }
  return Status::Ok;
}

Status decode(Bytes bytes, const Header& header, Rows rows) {
  Input input{bytes};
  const Decoder gif = open(input);
  if (!gif) return Status::GenericError;
  // Where the first image does not cover the screen, or is transparent, the screen shows through.
  for (std::uint32_t y = 0; y < header.height; ++y) std::memset(rows[y], 0, std::size_t{header.width} * 4);
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType record;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return failed(gif.get());
    if (record == IMAGE_DESC_RECORD_TYPE) return draw_image(gif.get(), transparent, header, rows);
    if (record == TERMINATE_RECORD_TYPE) return Status::GenericError;
    if (record != EXTENSION_RECORD_TYPE) continue;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) return failed(gif.get());
    while (block != nullptr) {
      GraphicsControlBlock control;
      if (code == GRAPHICS_EXT_FUNC_CODE && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
        transparent = control.TransparentColor;
      if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return failed(gif.get());
      code = 0;
    }
  }
}

// The cube level nearest to an 8-bit channel value: 0, 51, 102, ... 255.
int level(unsigned char value) { return (value + 25) / 51; }

Status write_gif(GifFileType* gif, const Source& source, ColorMapObject* map) {
  const auto width = static_cast<int>(source.width);
  const auto height = static_cast<int>(source.height);
  if (EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_ERROR ||
      EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR)
    return Status::GenericError;
  std::vector<unsigned char> bgra(source.width * std::size_t{4});
  std::vector<GifPixelType> line(source.width);
  for (std::uint32_t y = 0; y < source.height; ++y) {
    source.row_bgra(y, bgra.data());
    for (std::uint32_t x = 0; x < source.width; ++x) {
      const unsigned char* p = &bgra[x * std::size_t{4}];
      line[x] = static_cast<GifPixelType>(level(p[2]) * 36 + level(p[1]) * 6 + level(p[0]));
    }
    if (EGifPutLine(gif, line.data(), width) == GIF_ERROR) return Status::GenericError;
  }
  return Status::Ok;
}

Status encode(const Source& source, std::vector<unsigned char>& out) {
  if (source.width > 65535 || source.height > 65535) return Status::InvalidParameter;
  std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(GifMakeMapObject(256, nullptr), GifFreeMapObject);
  if (!map) return Status::OutOfMemory;
  for (int i = 0; i < 256; ++i) {
    const auto cube = [&](int index) { return static_cast<GifByteType>(i < 216 ? index * 51 : 0); };
    map->Colors[i] = {cube(i / 36), cube(i / 6 % 6), cube(i % 6)};
  }
  int error = 0;
  GifFileType* gif = EGifOpen(&out, write_bytes, &error);
  if (gif == nullptr) return Status::OutOfMemory;
  const Status status = write_gif(gif, source, map.get());
  const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
  return status == Status::Ok && !closed ? Status::GenericError : status;
}

}  // namespace

const Format gif{matches, probe, decode, encode};

}  // namespace gdiplus::formats
