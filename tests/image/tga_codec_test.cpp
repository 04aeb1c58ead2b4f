#include "image/internal/tga_codec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <stdexcept>

#include "image/internal/io_error.h"
#include "tests/image/bmp_test_file.h"
#include "tests/image/netpbm.h"
#include "tests/image/pillow.h"
#include "tests/image/scratch_folder.h"
#include "tests/image/test_images.h"
#include "tests/shared_testdata.h"

namespace {

using testing_support::random_image;
using testing_support::read_whole;
using img::bgra;
using testing_support::put_le;

// A TGA file built field by field; defaults give an uncompressed 1 x 1 true-colour file.
struct tga_test_file {
  std::uint8_t colour_map_type = 0;
  std::uint8_t image_type = 2;
  std::uint16_t colour_map_length = 0;
  std::uint8_t colour_map_entry_size = 0;
  std::uint16_t width = 1;
  std::uint16_t height = 1;
  std::uint8_t pixel_depth = 24;
  std::uint8_t descriptor = 0;
  std::string id;
  std::string colour_map;  // raw entries
  std::string pixels;      // raw data after the colour map

  [[nodiscard]] std::string bytes() const {
    std::string out;
    put_le(out, id.size(), 1);
    put_le(out, colour_map_type, 1);
    put_le(out, image_type, 1);
    put_le(out, 0, 2);
    put_le(out, colour_map_length, 2);
    put_le(out, colour_map_entry_size, 1);
    put_le(out, 0, 4);
    put_le(out, width, 2);
    put_le(out, height, 2);
    put_le(out, pixel_depth, 1);
    put_le(out, descriptor, 1);
    return out + id + colour_map + pixels;
  }
};

class TgaCodec : public testing::Test {
 protected:
  img::image<bgra> read(const tga_test_file& f) {
    const std::string file = folder.file("t.tga");
    std::ofstream(file, std::ios::binary) << f.bytes();
    img::image<bgra> image;
    read_tga_file(file, image);
    return image;
  }
  std::string save(const tga_test_file& f) {
    const std::string file = folder.file("t.tga");
    std::ofstream(file, std::ios::binary) << f.bytes();
    return file;
  }
  testing_support::scratch_folder folder;
};

TEST_F(TgaCodec, SuiteFilesDecodeToTheirReferencePictures) {
  TW_NEEDS_SHARED_TESTDATA();
  const std::string dir = TW_SHARED_TESTDATA "/tga/";
  struct {
    const char* picture;
    bool decodes;  // grey-scale files without a colour map are refused with mode 6
    bool with_alpha;
  } const pictures[] = {{"1x1_l", false, false},     {"200x32_l", false, false},  {"200x32_la", false, false},
                        {"200x32_p", true, false},   {"200x32_rgb", true, false}, {"200x32_rgba", true, true}};
  for (const auto& p : pictures) {
    const auto reference = testing_support::pillow_decode(dir + p.picture + ".png");
    ASSERT_TRUE(reference.has_value()) << p.picture;
    for (const char* variant : {"_bl_raw", "_bl_rle", "_tl_raw", "_tl_rle"}) {
      const std::string file = dir + p.picture + variant + ".tga";
      SCOPED_TRACE(file);
      EXPECT_EQ(tga_info(file, nullptr), p.decodes);
      img::image<bgra> image;
      try {
        read_tga_file(file, image);
        ASSERT_TRUE(p.decodes);
        EXPECT_EQ(testing_support::compare_pictures(image, *reference, p.with_alpha), "");
      } catch (const img::unsupported& e) {
        ASSERT_FALSE(p.decodes) << e.what();
        EXPECT_EQ(e.mode, 6);
        EXPECT_EQ(e.value, 0);
        EXPECT_EQ(std::string(e.what()), "unsupported image file format mode: " + file);
      }
    }
  }
}

TEST_F(TgaCodec, RunLengthPacketsRepeatAndRunAcrossRows) {
  tga_test_file f;
  f.image_type = 10;
  f.width = 3;
  f.height = 2;
  f.descriptor = 0x20;
  // a run of four across the end of row 0, then a raw packet of three of which two are needed
  f.pixels = std::string("\x83\1\2\3" "\x02\4\4\4\5\5\5", 11);
  const img::image<bgra> image = read(f);
  EXPECT_EQ(image.top_down, 1);
  for (std::uint32_t x = 0; x < 3; ++x) EXPECT_EQ(image.rows[0][x], (bgra{1, 2, 3, 0}));
  EXPECT_EQ(image.rows[1][0], (bgra{1, 2, 3, 0}));
  EXPECT_EQ(image.rows[1][1], (bgra{4, 4, 4, 0}));
  EXPECT_EQ(image.rows[1][2], (bgra{5, 5, 5, 0}));

  f.descriptor = 0;  // bottom row first: the same packets fill the picture from the bottom
  const img::image<bgra> flipped = read(f);
  EXPECT_EQ(flipped.top_down, 1);
  EXPECT_EQ(flipped.rows[1][2], (bgra{1, 2, 3, 0}));
  EXPECT_EQ(flipped.rows[0][2], (bgra{5, 5, 5, 0}));
}

TEST_F(TgaCodec, PixelFormsAndColourMaps) {
  struct {
    const char* name;
    tga_test_file file;
    bgra expected;
  } const cases[] = {
      {"16-bit 0x7FFF is white", {0, 2, 0, 0, 1, 1, 16, 0, "", "", "\xFF\x7F"}, {255, 255, 255, 0}},
      {"16-bit 0x8000 is black", {0, 2, 0, 0, 1, 1, 16, 0, "", "", std::string("\0\x80", 2)}, {0, 0, 0, 0}},
      {"15-bit run", {0, 10, 0, 0, 1, 1, 15, 0, "", "", std::string("\x80\x01\0", 3)}, {8, 0, 0, 0}},
      {"32-bit keeps alpha", {0, 2, 0, 0, 1, 1, 32, 0, "", "", "\1\2\3\4"}, {1, 2, 3, 4}},
      {"type 1 without colour map is true colour", {0, 1, 0, 0, 1, 1, 24, 0, "", "", "\7\x08\x09"}, {7, 8, 9, 0}},
      {"ID field is skipped", {0, 2, 0, 0, 1, 1, 24, 0, std::string(26, 'i'), "", "\7\x08\x09"}, {7, 8, 9, 0}},
      {"8-bit index, 24-bit entries", {1, 1, 2, 24, 1, 1, 8, 0, "", "\1\2\3\4\5\6", "\1"}, {4, 5, 6, 0}},
      {"8-bit index, 32-bit entries drop alpha", {1, 9, 1, 32, 1, 1, 8, 0, "", "\1\2\3\4", std::string("\x80\0", 2)},
       {1, 2, 3, 0}},
      {"16-bit index, 16-bit entries", {1, 1, 2, 16, 1, 1, 16, 0, "", std::string("\0\0\x1F\0", 4), std::string("\1\0", 2)},
       {255, 0, 0, 0}},
      {"8-bit index, 8-bit grey entries", {1, 1, 1, 8, 1, 1, 8, 0, "", "\x42", std::string("\0", 1)}, {0x42, 0x42, 0x42, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const img::image<bgra> image = read(c.file);
    ASSERT_EQ(image.width, 1u);
    EXPECT_EQ(image.rows[0][0], c.expected);
  }
}

TEST_F(TgaCodec, RefusalsCarryModeAndValue) {
  struct {
    const char* name;
    tga_test_file file;
    bool is_bad;
    std::int32_t mode, value;
  } const cases[] = {
      {"image type 0", {0, 0, 0, 0, 1, 1, 24, 0, "", "", "abc"}, false, 0, 0},
      {"image type 12", {0, 12, 0, 0, 1, 1, 24, 0, "", "", "abc"}, false, 0, 12},
      {"interleaved", {0, 2, 0, 0, 1, 1, 24, 0x40, "", "", "abc"}, false, 3, 0},
      {"grey scale", {0, 3, 0, 0, 1, 1, 8, 0, "", "", "a"}, false, 6, 0},
      {"grey scale with alpha", {0, 11, 0, 0, 1, 1, 16, 0, "", "", "\x80" "ab"}, false, 6, 0},
      {"8 bits without colour map", {0, 2, 0, 0, 1, 1, 8, 0, "", "", "a"}, false, 6, 0},
      {"24 bits with colour map", {1, 2, 1, 24, 1, 1, 24, 0, "", "abc", "abc"}, true, 0, 0},
      {"index past the colour map", {1, 1, 16, 8, 1, 1, 8, 0, "", std::string(16, 'c'), "\x10"}, true, 1, 16},
      {"empty colour map", {1, 1, 0, 24, 1, 1, 8, 0, "", "", std::string("\0", 1)}, true, 1, 0},
      {"run-length rows of no pixels", {0, 10, 0, 0, 0, 9, 24, 0, "", "", "\x83\1\2\3"}, true, 2, 0},
      {"raw rows of no pixels", {0, 2, 0, 0, 0, 65535, 32, 0, "", "", ""}, true, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = save(c.file);
    const bool probe_accepts = c.is_bad && c.mode != 0;  // bad indices and sizes show only when decoding
    EXPECT_EQ(tga_info(file, nullptr), probe_accepts);
    img::image<bgra> image;
    try {
      read_tga_file(file, image);
      ADD_FAILURE() << "read";
    } catch (const img::unsupported& e) {
      EXPECT_FALSE(c.is_bad);
      EXPECT_EQ(e.mode, c.mode);
      EXPECT_EQ(e.value, c.value);
      EXPECT_EQ(e.file_name, file);
    } catch (const img::bad& e) {
      EXPECT_TRUE(c.is_bad);
      EXPECT_EQ(e.mode, c.mode);
      EXPECT_EQ(e.value, c.value);
      EXPECT_EQ(e.file_name, file);
    }
  }
}

TEST_F(TgaCodec, ShortFilesAreReadErrorsBeforeAnythingIsAllocated) {
  struct {
    const char* name;
    tga_test_file file;
    bool allocates = false;  // whether the file holds enough to be worth starting on
  } const cases[] = {
      {"header cut short", {}},
      {"pixels cut short", {0, 2, 0, 0, 2, 1, 24, 0, "", "", "abcde"}},
      {"8192 x 8192 promised by 2 bytes", {0, 10, 0, 0, 8192, 8192, 32, 0, "", "", "\xFF\1"}},
      {"raw packet past the end of the file", {0, 10, 0, 0, 4, 1, 24, 0, "", "", "\x03\1\1\1\2\2\2"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = c.file.bytes();
    if (std::string(c.name) == "header cut short") bytes.resize(10);
    const std::string file = folder.file("s.tga");
    std::ofstream(file, std::ios::binary) << bytes;
    img::image<bgra> image;
    try {
      read_tga_file(file, image);
      ADD_FAILURE() << "read";
    } catch (const img::io_error& e) {
      EXPECT_EQ(std::string(e.what()), "could not open TGA image for reading or read error: " + file);
    }
    EXPECT_EQ(image.data != nullptr, c.allocates);
  }
}

TEST_F(TgaCodec, ProbeFillsTheRecord) {
  tga_test_file f;
  f.image_type = 10;
  f.width = 300;
  f.height = 2;
  f.pixel_depth = 32;
  const std::string file = save(f);
  ImageInfo info;
  ASSERT_TRUE(tga_info(file, &info));
  EXPECT_EQ(info.file_name, file);
  EXPECT_EQ(info.format_name, "TGA");
  EXPECT_EQ(info.width, 300);
  EXPECT_EQ(info.height, 2);
  EXPECT_EQ(info.bits_per_pixel, 32);
  EXPECT_FALSE(info.uncompressed);
}

TEST_F(TgaCodec, HeightZeroIsAnEmptyImage) {
  tga_test_file f;
  f.image_type = 10;
  f.width = 5;
  f.height = 0;
  const img::image<bgra> image = read(f);
  EXPECT_EQ(image.data, nullptr);
  EXPECT_EQ(image.height, 0u);
}

TEST_F(TgaCodec, WrittenFilesReadBackByPillowAndOurselves) {
  struct {
    const char* name;
    tga_body_writer body;
    std::uint32_t width, height, alignment;
    bool top_down;
    std::uint8_t depth, descriptor;
  } const cases[] = {
      {"24-bit, rows of 9 bytes", write_tga24, 3, 4, 4, false, 24, 0x00},
      {"24-bit top-down", write_tga24, 5, 2, 1, true, 24, 0x20},
      {"32-bit own buffer", write_tga32, 4, 3, 4, true, 32, 0x20},
      {"32-bit padded rows", write_tga32, 3, 3, 32, false, 32, 0x00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const img::image<bgra> image = random_image(c.width, c.height, c.alignment, c.top_down);
    const std::string file = folder.file("w.tga");
    write_tga(file, image, c.body);
    const std::string bytes = read_whole(file);
    EXPECT_EQ(bytes.size(), 18 + std::size_t{c.width} * c.height * c.depth / 8);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[16]), c.depth);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[17]), c.descriptor);
    const auto picture = testing_support::pillow_decode(file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(testing_support::compare_pictures(image, *picture, c.depth == 32), "");
    const auto colours = testing_support::netpbm_decode(file);
    ASSERT_TRUE(colours.has_value());
    EXPECT_EQ(testing_support::compare_pictures(image, *colours, false), "");

    img::image<bgra> back;
    read_tga_file(file, back);
    for (std::uint32_t y = 0; y < c.height; ++y)
      for (std::uint32_t x = 0; x < c.width; ++x) {
        bgra expected = image.rows[y][x];
        if (c.depth == 24) expected.a = 0;
        ASSERT_EQ(back.rows[y][x], expected) << x << "," << y;
      }
  }
}

TEST_F(TgaCodec, PicturesBeyondTheHeaderFieldsAreRefusedAndNothingIsWritten) {
  const std::string file = folder.file("wide.tga");
  std::ofstream(file) << "old";
  const img::image<bgra> wide(65536, 1);
  EXPECT_THROW(write_tga(file, wide, write_tga32), std::length_error);
  EXPECT_THROW(write_tga(file, wide, write_tga24), std::length_error);
  EXPECT_EQ(read_whole(file), "old");
}

}  // namespace
