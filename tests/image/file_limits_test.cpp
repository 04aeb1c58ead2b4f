// Every reader of pictures from files refuses a size beyond the one limit with the same error,
// before allocating for it; a size at the limit gets past the check.
#include "image/internal/file_limits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "image/bmp_codec.h"
#include "image/internal/gdiplus_codec.h"
#include "image/internal/gdiplus_image_handler.h"
#include "image/internal/io_error.h"
#include "image/mask_file.h"
#include "image/internal/tga_codec.h"
#include "tests/image/scratch_folder.h"
#include "tests/image/test_images.h"

namespace {

using testing_support::read_whole;

enum class format { bmp, tga, png, jpeg, gif, tiff };

void put(std::string& bytes, std::size_t at, std::uint32_t value, int count, bool big_endian) {
  for (int i = 0; i < count; ++i) {
    const int shift = 8 * (big_endian ? count - 1 - i : i);
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> shift & 0xFF);
  }
}

std::uint32_t get(const std::string& bytes, std::size_t at, int count) {  // little-endian
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

std::uint32_t crc32(const char* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= static_cast<unsigned char>(data[i]);
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Points the first image directory's width and length at the new size (as 32-bit fields).
void patch_tiff(std::string& bytes, std::uint32_t width, std::uint32_t height) {
  ASSERT_EQ(bytes.substr(0, 2), "II");
  const std::uint32_t directory = get(bytes, 4, 4);
  for (std::uint32_t i = 0; i < get(bytes, directory, 2); ++i) {
    const std::size_t entry = directory + 2 + std::size_t{i} * 12;
    const std::uint32_t tag = get(bytes, entry, 2);
    if (tag != 256 && tag != 257) continue;
    put(bytes, entry + 2, 4, 2, false);  // LONG
    put(bytes, entry + 8, tag == 256 ? width : height, 4, false);
  }
}

// Writes the size into the file's header; false where the format's fields cannot hold it.
bool patch_size(std::string& bytes, format f, std::uint32_t width, std::uint32_t height) {
  const bool sixteen_bits = width <= 65535 && height <= 65535;
  switch (f) {
    case format::bmp:
      put(bytes, 18, width, 4, false);
      put(bytes, 22, height, 4, false);
      return true;
    case format::tga:
      if (!sixteen_bits) return false;
      put(bytes, 12, width, 2, false);
      put(bytes, 14, height, 2, false);
      return true;
    case format::png:
      put(bytes, 16, width, 4, true);
      put(bytes, 20, height, 4, true);
      put(bytes, 29, crc32(bytes.data() + 12, 17), 4, true);
      return true;
    case format::jpeg: {
      if (!sixteen_bits) return false;
      const std::size_t frame = bytes.find("\xFF\xC0");
      EXPECT_NE(frame, std::string::npos);
      put(bytes, frame + 5, height, 2, true);
      put(bytes, frame + 7, width, 2, true);
      return true;
    }
    case format::gif:
      if (!sixteen_bits) return false;
      put(bytes, 6, width, 2, false);
      put(bytes, 8, height, 2, false);
      return true;
    case format::tiff:
      patch_tiff(bytes, width, height);
      return true;
  }
  return false;
}

const img::image<img::bgra> picture = testing_support::random_image(2, 2, 4, true);

img::bitmask small_mask() {
  img::bitmask mask;
  mask.resize(2, 2, 4);
  mask.fill(false);
  mask.set(1, 0, true);
  return mask;
}

void write_with_gdiplus(const std::string& file, const char* name) { GdiplusImageWriter().Write(file, name, picture, 0); }

// What a reader fills: a picture or a mask.
struct target {
  img::image<img::bgra> image;
  img::bitmask mask;
  [[nodiscard]] bool allocated() const { return image.data != nullptr || mask.data != nullptr; }
};

using read_function = std::function<void(const std::string& file, target& into)>;

struct reader {
  const char* name;
  format kind;
  std::function<void(const std::string& file)> write;  // a valid 2 x 2 file
  read_function read;
  bool names_the_file = true;
};

const reader readers[] = {
    {"own BMP", format::bmp, [](const std::string& f) { write_bmp(f, picture, write_bmp24); },
     [](const std::string& f, target& into) { read_bmp_file(f, into.image); }},
    {"own TGA", format::tga, [](const std::string& f) { write_tga(f, picture, write_tga24); },
     [](const std::string& f, target& into) { read_tga_file(f, into.image); }},
    {"mask file", format::bmp, [](const std::string& f) { write_binary_file(f, small_mask(), write_mask_bmp); },
     [](const std::string& f, target& into) { read_mask_bmp_file(f, into.mask); }},
    {"stored mask", format::png,
     [](const std::string& f) {
       std::ofstream out(f, std::ios::binary);
       img::save_mask_to_stream(out, small_mask(), 4);
     },
     [](const std::string& f, target& into) {
       std::ifstream in(f, std::ios::binary);
       img::load_mask_from_stream(in, into.mask);
     },
     false},
};

const std::pair<const char*, format> gdiplus_formats[] = {
    {"BMP", format::bmp}, {"PNG", format::png}, {"JPEG", format::jpeg}, {"GIF", format::gif}, {"TIFF", format::tiff}};

struct size_case {
  std::uint32_t width, height;
  bool refused;
};

constexpr auto side = static_cast<std::uint32_t>(img::max_file_side);
static_assert(img::max_file_pixels == 8192 * 8192);

const size_case sizes[] = {
    {side + 1, 1, true}, {1, side + 1, true}, {8193, 8192, true},  // a side, then the pixels, past the limit
    {2000000, 1, true},  // past the decoding libraries' own limits too
    {side, 1, false},    {1, side, false},
};

void check_reader(const std::string& name, format kind, const std::function<void(const std::string&)>& write,
                  const read_function& read, bool names_the_file) {
  const testing_support::scratch_folder folder;
  const std::string file = folder.file("picture");
  write(file);
  const std::string valid = read_whole(file);
  for (const size_case& c : sizes) {
    SCOPED_TRACE(name + " " + std::to_string(c.width) + " x " + std::to_string(c.height));
    std::string bytes = valid;
    if (!patch_size(bytes, kind, c.width, c.height)) continue;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    target into;
    try {
      read(file, into);
      EXPECT_FALSE(c.refused) << "read";
    } catch (const img::bad& e) {
      EXPECT_EQ(c.refused, e.mode == 2) << e.what();
      if (!c.refused) continue;
      EXPECT_EQ(e.value, static_cast<std::int32_t>(c.width));
      EXPECT_EQ(e.message, "corrupt image file format");
      if (names_the_file) {
        EXPECT_EQ(e.file_name, file);
      }
    } catch (const std::exception& e) {
      EXPECT_FALSE(c.refused) << e.what();  // the patched file's pixels do not fit it: another error
    }
    if (c.refused) {
      EXPECT_FALSE(into.allocated());
    }
  }
}

TEST(FileLimits, EveryReaderRefusesAPictureBeyondTheLimitAlike) {
  for (const reader& r : readers) check_reader(r.name, r.kind, r.write, r.read, r.names_the_file);
  for (const auto& entry : gdiplus_formats) {
    const auto name = entry.first;  // a plain name, not a structured binding: clang 14 cannot capture those
    const auto kind = entry.second;
    check_reader(std::string("GDI+ ") + name, kind, [name](const std::string& f) { write_with_gdiplus(f, name); },
                 [](const std::string& f, target& into) { GdiplusImageReader().Read(f, into.image); },
                 true);
  }
}

}  // namespace
