#include "image/mask_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "image/internal/io_error.h"
#include "tests/image/bmp_test_file.h"
#include "tests/image/pillow.h"
#include "tests/image/scratch_folder.h"
#include "tests/image/test_images.h"
#include "tests/shared_testdata.h"

namespace {

using testing_support::read_whole;
using testing_support::bmp_test_file;

std::string save(const testing_support::scratch_folder& folder, const std::string& bytes) {
  const std::string file = folder.file("m.bmp");
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

// A 10 x 3 mask with a diagonal and the top-right corner set, padding bits clear.
img::bitmask sample_mask(bool top_down) {
  img::bitmask mask;
  mask.top_down = top_down ? 1 : 0;
  mask.resize(10, 3, 4);
  mask.fill(false);
  for (std::uint32_t i = 0; i < 3; ++i) mask.set(i, i, true);
  mask.set(9, 0, true);
  return mask;
}

TEST(MaskFile, WrittenBytesAreTheBmpLayout) {
  const testing_support::scratch_folder folder;
  write_binary_file(folder.file("direct.bmp"), sample_mask(false), write_mask_bmp);
  write_binary_file(folder.file("copied.bmp"), sample_mask(true), write_mask_bmp);
  const std::string bytes = read_whole(folder.file("direct.bmp"));
  const std::string expected = std::string(
      "BM" "\x4A\0\0\0" "\0\0\0\0" "\x3E\0\0\0"                      // file size 74, pixels at 62
      "\x28\0\0\0" "\x0A\0\0\0" "\3\0\0\0" "\1\0" "\1\0"             // 40-byte header, 10 x 3, 1 bit
      "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0"
      "\0\0\0\0" "\xFF\xFF\xFF\0"                                    // black, white
      "\x20\0\0\0" "\x40\0\0\0" "\x80\x40\0\0",                      // bottom row first
      74);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(read_whole(folder.file("copied.bmp")), expected);

  const auto picture = testing_support::pillow_decode(folder.file("direct.bmp"));
  ASSERT_TRUE(picture.has_value());
  const img::bitmask mask = sample_mask(true);
  for (std::uint32_t y = 0; y < 3; ++y)
    for (std::uint32_t x = 0; x < 10; ++x)
      EXPECT_EQ(picture->at(x, y).r == 255, mask.get(x, y)) << x << "," << y;
}

TEST(MaskFile, WhitePixelsAreSetWhateverThePaletteOrder) {
  struct {
    const char* name;
    std::string palette;
    std::uint32_t header_size;
    bool first_pixel_set;  // the stored bit of pixel 0 is 1, of pixel 1 is 0
  } const cases[] = {
      {"black, white", std::string("\0\0\0\0\xFF\xFF\xFF\0", 8), 40, true},
      {"white, black", std::string("\xFF\xFF\xFF\0\0\0\0\0", 8), 40, false},
      {"red, blue: bits as stored", std::string("\0\0\xFF\0\xFF\0\0\0", 8), 40, true},
      {"white, black behind a V5 header", std::string("\xFF\xFF\xFF\0\0\0\0\0", 8), 124, false},
  };
  const testing_support::scratch_folder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bmp_test_file f;
    f.bit_count = 1;
    f.width = 2;
    f.header_size = c.header_size;
    f.palette = c.palette;
    f.pixels = std::string("\x80\0\0\0", 4);
    img::bitmask mask;
    read_mask_bmp_file(save(folder, f.bytes()), mask);
    EXPECT_EQ(mask.get(0, 0), c.first_pixel_set);
    EXPECT_EQ(mask.get(1, 0), !c.first_pixel_set);
  }
}

TEST(MaskFile, SuiteFileWithWhiteBlackPaletteGivesWhitePixels) {
  TW_NEEDS_SHARED_TESTDATA();
  const std::string file = TW_SHARED_TESTDATA "/bmp/g/pal1wb.bmp";
  img::bitmask mask;
  read_mask_bmp_file(file, mask);
  const auto picture = testing_support::pillow_decode(file);
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(mask.width, picture->width);
  unsigned white = 0;
  for (std::uint32_t y = 0; y < mask.height; ++y)
    for (std::uint32_t x = 0; x < mask.width; ++x) {
      white += picture->at(x, y).r == 255;
      ASSERT_EQ(mask.get(x, y), picture->at(x, y).r == 255) << x << "," << y;
    }
  EXPECT_EQ(mask.count(), white);
}

TEST(MaskFile, NegativeHeightReadsTopDown) {
  bmp_test_file f;
  f.bit_count = 1;
  f.width = 3;
  f.height = -2;
  f.palette = std::string("\0\0\0\0\xFF\xFF\xFF\0", 8);
  f.pixels = std::string("\x80\0\0\0\x20\0\0\0", 8);
  const testing_support::scratch_folder folder;
  img::bitmask mask;
  read_mask_bmp_file(save(folder, f.bytes()), mask);
  EXPECT_EQ(mask.top_down, 1);
  EXPECT_TRUE(mask.get(0, 0));
  EXPECT_TRUE(mask.get(2, 1));
  EXPECT_EQ(mask.count(), 2u);
}

TEST(MaskFile, RefusalsCarryModeValueAndFileName) {
  struct {
    const char* name;
    std::uint16_t signature, bits;
    std::uint32_t compression;
    std::int32_t mode, value;
  } const cases[] = {
      {"8-bit", 0x4D42, 8, 0, 2, 8},   {"24-bit", 0x4D42, 24, 0, 2, 24},  {"32-bit", 0x4D42, 32, 0, 2, 32},
      {"RLE", 0x4D42, 1, 1, 1, 1},     {"not BM", 0x5089, 1, 0, 0, 0x5089},
  };
  const testing_support::scratch_folder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bmp_test_file f;
    f.signature = c.signature;
    f.bit_count = c.bits;
    f.compression = c.compression;
    f.pixels = std::string(64, '\0');
    const std::string file = save(folder, f.bytes());
    img::bitmask mask;
    try {
      read_mask_bmp_file(file, mask);
      ADD_FAILURE() << "read";
    } catch (const img::unsupported& e) {
      EXPECT_EQ(e.mode, c.mode);
      EXPECT_EQ(e.value, c.value);
      EXPECT_EQ(std::string(e.what()), "unsupported image file format mode: " + file);
    }
  }
}

TEST(MaskFile, MissingOrShortFileIsAReadError) {
  const testing_support::scratch_folder folder;
  const std::string short_file = save(folder, bmp_test_file{}.bytes().substr(0, 53));
  for (const std::string& file : {folder.file("missing.bmp"), short_file}) {
    img::bitmask mask;
    try {
      read_mask_bmp_file(file, mask);
      ADD_FAILURE() << file;
    } catch (const img::io_error& e) {
      EXPECT_EQ(std::string(e.what()), "could not open BMP image for reading or read error: " + file);
    }
  }
}

img::bitmask numbered_source() {
  img::bitmask source(5, 5);
  source.fill(false);
  for (std::uint32_t y = 0; y < 5; ++y)
    for (std::uint32_t x = 0; x < 5; ++x) source.set(x, y, (x * 3 + y) % 2 == 0);
  return source;
}

TEST(MaskFile, CopyRegionClipsToBothMasks) {
  struct {
    const char* name;
    img::mask_rectangle rectangle;
    img::mask_point from;
    std::uint32_t copied_width, copied_height;
  } const cases[] = {
      {"cut at the destination's edges", {0, 0, 5, 5}, {0, 0}, 3, 3},
      {"from an inner point", {0, 0, 5, 5}, {1, 2}, 3, 3},
      {"cut at the source's edges", {1, 1, 3, 3}, {3, 4}, 2, 1},
      {"starting beyond the destination", {3, 0, 5, 5}, {0, 0}, 0, 0},
      {"point beyond the source", {0, 0, 3, 3}, {5, 0}, 0, 0},
      {"rectangle near the top of the range", {2, 2, UINT32_MAX, UINT32_MAX}, {4, 4}, 1, 1},
  };
  const img::bitmask source = numbered_source();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    img::bitmask destination(3, 3);
    destination.fill(true);
    copy_mask_region(destination, c.rectangle, source, c.from);
    for (std::uint32_t y = 0; y < 3; ++y)
      for (std::uint32_t x = 0; x < 3; ++x) {
        const bool inside = x >= c.rectangle.x0 && x < c.rectangle.x0 + c.copied_width && y >= c.rectangle.y0 &&
                            y < c.rectangle.y0 + c.copied_height;
        const bool expected =
            inside ? source.get(c.from.x + x - c.rectangle.x0, c.from.y + y - c.rectangle.y0) : true;
        EXPECT_EQ(destination.get(x, y), expected) << x << "," << y;
      }
  }
}

TEST(MaskFile, FailedWriteRaisesTheStreamFailure) {
  const testing_support::scratch_folder folder;
  EXPECT_THROW(write_binary_file(folder.file("no/folder/m.bmp"), sample_mask(false), write_mask_bmp),
               std::ios_base::failure);
}

}  // namespace
