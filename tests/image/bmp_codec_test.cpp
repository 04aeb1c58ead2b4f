#include "image/bmp_codec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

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
using testing_support::bmp_test_file;

const std::string suite = TW_SHARED_TESTDATA "/bmp/";

std::string save(const testing_support::scratch_folder& folder, const std::string& bytes, const char* name = "t.bmp") {
  const std::string file = folder.file(name);
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

enum class outcome { like_pillow, unsupported, bad, read_error };

struct suite_case {
  const char* file;
  outcome expected;
  bool probe;
  std::int32_t mode = 0;
  std::int32_t value = 0;
  const char* reference = nullptr;  // the file Pillow decodes for the same picture, when not this one
};

// Runs the reader on one file and checks the outcome; refusals must carry the mode and value so
// that the reader chain can fall back, and the file's name.
void check_suite_file(const suite_case& c) {
  SCOPED_TRACE(c.file);
  const std::string file = suite + c.file;
  img::image<bgra> image;
  EXPECT_EQ(bmp_info(file, nullptr), c.probe);
  try {
    read_bmp_file(file, image);
    ASSERT_EQ(c.expected, outcome::like_pillow) << "decoded a file that should be refused";
    const auto picture = testing_support::pillow_decode(c.reference ? suite + c.reference : file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(testing_support::compare_pictures(image, *picture, false), "");
  } catch (const img::unsupported& e) {
    ASSERT_EQ(c.expected, outcome::unsupported) << e.what();
    EXPECT_EQ(e.mode, c.mode);
    EXPECT_EQ(e.value, c.value);
    EXPECT_EQ(e.file_name, file);
  } catch (const img::bad& e) {
    ASSERT_EQ(c.expected, outcome::bad) << e.what();
    EXPECT_EQ(e.mode, c.mode);
    EXPECT_EQ(e.value, c.value);
    EXPECT_EQ(e.file_name, file);
  } catch (const img::io_error& e) {
    ASSERT_EQ(c.expected, outcome::read_error) << e.what();
    EXPECT_EQ(std::string(e.what()), "could not open BMP image for reading or read error: " + file);
  }
}

TEST(BmpCodec, GoodSuiteFilesDecodeLikePillowOrAreRefusedByMode) {
  TW_NEEDS_SHARED_TESTDATA();
  const suite_case cases[] = {
      {"g/pal1.bmp", outcome::like_pillow, true},
      {"g/pal1bg.bmp", outcome::like_pillow, true},
      {"g/pal1wb.bmp", outcome::like_pillow, true},
      {"g/pal4.bmp", outcome::unsupported, false, 2, 4},
      {"g/pal4rle.bmp", outcome::unsupported, false, 1, 2},
      {"g/pal8-0.bmp", outcome::like_pillow, true},
      {"g/pal8.bmp", outcome::like_pillow, true},
      {"g/pal8nonsquare.bmp", outcome::like_pillow, true},
      {"g/pal8os2.bmp", outcome::unsupported, false, 1, 13056},  // its 12-byte header read as 40 bytes
      {"g/pal8rle.bmp", outcome::unsupported, false, 1, 1},
      {"g/pal8topdown.bmp", outcome::like_pillow, true},
      {"g/pal8v4.bmp", outcome::like_pillow, true},
      {"g/pal8v5.bmp", outcome::like_pillow, true},
      {"g/pal8w124.bmp", outcome::like_pillow, true},
      {"g/pal8w125.bmp", outcome::like_pillow, true},
      {"g/pal8w126.bmp", outcome::like_pillow, true},
      {"g/rgb16-565.bmp", outcome::unsupported, false, 1, 3},
      {"g/rgb16-565pal.bmp", outcome::unsupported, false, 1, 3},
      {"g/rgb16.bmp", outcome::unsupported, false, 2, 16},
      {"g/rgb24.bmp", outcome::like_pillow, true},
      {"g/rgb24pal.bmp", outcome::like_pillow, true},
      {"g/rgb32.bmp", outcome::like_pillow, true},
      {"g/rgb32bf.bmp", outcome::unsupported, false, 1, 3},
  };
  for (const auto& c : cases) check_suite_file(c);
}

TEST(BmpCodec, BadSuiteFilesAreRefusedOrReadThroughFieldsTheCodecIgnores) {
  TW_NEEDS_SHARED_TESTDATA();
  const suite_case cases[] = {
      {"b/badbitcount.bmp", outcome::unsupported, false, 2, 30000},
      {"b/badbitssize.bmp", outcome::like_pillow, true},  // image size field: ignored
      {"b/baddens1.bmp", outcome::like_pillow, true},     // resolutions: ignored
      {"b/baddens2.bmp", outcome::like_pillow, true},
      {"b/badfilesize.bmp", outcome::like_pillow, true},  // file size field: ignored
      {"b/badheadersize.bmp", outcome::like_pillow, true, 0, 0, "g/pal1.bmp"},
      {"b/badpalettesize.bmp", outcome::bad, true, 1, 305402420},
      {"b/badplanes.bmp", outcome::like_pillow, true},  // planes: ignored
      {"b/badrle.bmp", outcome::unsupported, false, 1, 1},
      {"b/badwidth.bmp", outcome::unsupported, false, 4, -127},
      {"b/pal8badindex.bmp", outcome::bad, true, 1, 102},
      {"b/reallybig.bmp", outcome::bad, true, 2, 3000000},
      {"b/rletopdown.bmp", outcome::unsupported, false, 1, 1},
      {"b/shortfile.bmp", outcome::read_error, true},
  };
  for (const auto& c : cases) check_suite_file(c);
}

TEST(BmpCodec, PaletteOfLargerHeadersIsReadBehindThem) {
  // A 1-bit file with a V4 header: the palette sits at 14 + 108, where 54 holds header bytes.
  bmp_test_file f;
  f.header_size = 108;
  f.width = 2;
  f.bit_count = 1;
  f.palette = std::string("\x10\x20\x30\x40\xA0\xB0\xC0\xD0", 8);
  f.pixels = std::string("\x40\0\0\0", 4);
  const testing_support::scratch_folder folder;
  img::image<bgra> image;
  read_bmp_file(save(folder, f.bytes()), image);
  EXPECT_EQ(image.rows[0][0], (bgra{0x10, 0x20, 0x30, 0x40}));
  EXPECT_EQ(image.rows[0][1], (bgra{0xA0, 0xB0, 0xC0, 0xD0}));  // fourth byte kept as alpha
}

TEST(BmpCodec, NegativeHeightGivesTopDownRows) {
  bmp_test_file f;
  f.width = 1;
  f.height = -3;
  f.pixels = std::string("\1\1\1\0\2\2\2\0\3\3\3\0", 12);
  const testing_support::scratch_folder folder;
  const std::string file = save(folder, f.bytes());
  ImageInfo info;
  ASSERT_TRUE(bmp_info(file, &info));
  EXPECT_EQ(info.height, 3);
  EXPECT_EQ(info.format_name, "BMP");
  EXPECT_EQ(info.bits_per_pixel, 24);
  EXPECT_TRUE(info.uncompressed);
  img::image<bgra> image;
  read_bmp_file(file, image);
  EXPECT_EQ(image.top_down, 1);
  EXPECT_EQ(image.rows[0][0], (bgra{1, 1, 1, 0}));
  EXPECT_EQ(image.rows[2][0], (bgra{3, 3, 3, 0}));

  f.height = 3;  // the same rows bottom row first: the picture turns over, the memory order stays
  read_bmp_file(save(folder, f.bytes()), image);
  EXPECT_EQ(image.top_down, 0);
  EXPECT_EQ(image.rows[0][0], (bgra{3, 3, 3, 0}));
}

TEST(BmpCodec, EightBitPaletteSizeAndIndices) {
  bmp_test_file f;
  f.bit_count = 8;
  f.width = 3;
  f.colours_used = 2;
  f.palette = std::string("\1\2\3\4\5\6\7\x08", 8);
  f.gap = 8;  // a pixel data offset past the palette is honoured
  f.pixels = std::string("\1\0\1\0", 4);
  const testing_support::scratch_folder folder;
  img::image<bgra> image;
  read_bmp_file(save(folder, f.bytes()), image);
  EXPECT_EQ(image.rows[0][0], (bgra{5, 6, 7, 8}));
  EXPECT_EQ(image.rows[0][1], (bgra{1, 2, 3, 4}));

  f.pixels = std::string("\1\2\0\0", 4);
  try {
    read_bmp_file(save(folder, f.bytes()), image);
    FAIL();
  } catch (const img::bad& e) {
    EXPECT_EQ(e.mode, 1);
    EXPECT_EQ(e.value, 2);
  }

  f.colours_used = 0;  // 256 entries, 1024 bytes
  f.palette = std::string(1024, '\x11');
  f.gap = 0;
  f.pixels = std::string("\xFF\0\0\0", 4);
  read_bmp_file(save(folder, f.bytes()), image);
  EXPECT_EQ(image.rows[0][0], (bgra{0x11, 0x11, 0x11, 0x11}));
}

TEST(BmpCodec, DimensionsAreCheckedBeforeAnythingIsAllocated) {
  struct {
    const char* name;
    std::int32_t width, height;
    std::uint16_t bits;
    std::uint32_t colours;
    bool read_error;  // the file merely promises more than it holds
    std::int32_t mode, value;
  } const cases[] = {
      {"rows of no pixels", 0, 5, 8, 0, false, 2, 0},
      {"rows of no pixels, 24-bit", 0, 100000000, 24, 0, false, 2, 0},
      {"beyond the container", 70000, 70000, 24, 0, false, 2, 70000},
      {"most negative height", 1, INT32_MIN, 24, 0, false, 2, 1},
      {"colours past 256", 1, 1, 8, 300, false, 1, 300},
      {"short file promising 256 MiB", 8192, 8192, 32, 0, true, 0, 0},
  };
  const testing_support::scratch_folder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bmp_test_file f;
    f.width = c.width;
    f.height = c.height;
    f.bit_count = c.bits;
    f.colours_used = c.colours;
    f.palette = std::string(c.bits == 8 ? 1024 : 0, '\0');
    f.pixels = std::string(64, '\0');
    img::image<bgra> image;
    try {
      read_bmp_file(save(folder, f.bytes()), image);
      ADD_FAILURE() << "read";
    } catch (const img::bad& e) {
      EXPECT_FALSE(c.read_error);
      EXPECT_EQ(e.mode, c.mode);
      EXPECT_EQ(e.value, c.value);
    } catch (const img::io_error& e) {
      EXPECT_TRUE(c.read_error) << e.what();
      EXPECT_EQ(e.message, "could not open BMP image for reading or read error");
    }
    EXPECT_EQ(image.data, nullptr);
  }
}

TEST(BmpCodec, MissingOrTruncatedFileIsAReadErrorAndProbesFalse) {
  const testing_support::scratch_folder folder;
  const std::string missing = folder.file("missing.bmp");
  EXPECT_FALSE(bmp_info(missing, nullptr));
  img::image<bgra> image;
  try {
    read_bmp_file(missing, image);
    FAIL();
  } catch (const img::io_error& e) {
    EXPECT_EQ(std::string(e.what()), "could not open BMP image for reading or read error: " + missing);
  }
  const std::string header_only = save(folder, bmp_test_file{}.bytes().substr(0, 30));
  EXPECT_FALSE(bmp_info(header_only, nullptr));
}

TEST(BmpCodec, WrittenFilesReadBackByPillowAndOurselves) {
  struct {
    const char* name;
    bmp_body_writer body;
    std::uint32_t width, height, alignment;
    bool top_down;
    std::size_t file_size;
  } const cases[] = {
      {"24-bit, 3 wide, padded rows", write_bmp24, 3, 5, 4, false, 54 + 12 * 5},
      {"24-bit top-down", write_bmp24, 7, 4, 1, true, 54 + 24 * 4},
      {"32-bit own buffer", write_bmp32, 5, 3, 4, false, 54 + 20 * 3},
      {"32-bit through a copy", write_bmp32, 5, 3, 8, true, 54 + 20 * 3},
  };
  const testing_support::scratch_folder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const img::image<bgra> image = random_image(c.width, c.height, c.alignment, c.top_down);
    const std::string file = folder.file("w.bmp");
    write_bmp(file, image, c.body);
    EXPECT_EQ(read_whole(file).size(), c.file_size);
    for (const auto decode : {testing_support::pillow_decode, testing_support::netpbm_decode}) {
      const auto picture = decode(file);
      ASSERT_TRUE(picture.has_value());
      EXPECT_EQ(testing_support::compare_pictures(image, *picture, false), "");
    }

    img::image<bgra> back;
    read_bmp_file(file, back);
    EXPECT_EQ(back.top_down, 0);
    img::image<bgra> expected;
    expected.assign(image);
    if (c.body == write_bmp24)
      for (auto* row : expected.rows)
        for (std::uint32_t x = 0; x < c.width; ++x) row[x].a = 0;
    for (std::uint32_t y = 0; y < c.height; ++y)
      for (std::uint32_t x = 0; x < c.width; ++x) ASSERT_EQ(back.rows[y][x], expected.rows[y][x]) << x << "," << y;
  }
}

TEST(BmpCodec, RowOrderOfTheImageDoesNotChangeTheFile) {
  const testing_support::scratch_folder folder;
  const img::image<bgra> top = random_image(3, 4, 4, true);
  img::image<bgra> bottom;
  bottom.top_down = 0;
  bottom.assign(top);
  for (bmp_body_writer body : {write_bmp24, write_bmp32}) {
    write_bmp(folder.file("top.bmp"), top, body);
    write_bmp(folder.file("bottom.bmp"), bottom, body);
    const std::string bytes = read_whole(folder.file("top.bmp"));
    EXPECT_EQ(bytes, read_whole(folder.file("bottom.bmp")));
    EXPECT_EQ(bytes.substr(22, 4), std::string("\4\0\0\0", 4));  // positive height
  }
}

TEST(BmpCodec, EmptyImageIsHeadersOnly) {
  const testing_support::scratch_folder folder;
  const img::image<bgra> empty;
  write_bmp(folder.file("e.bmp"), empty, write_bmp32);
  EXPECT_EQ(read_whole(folder.file("e.bmp")).size(), 54u);
  img::image<bgra> back(2, 2);
  read_bmp_file(folder.file("e.bmp"), back);
  EXPECT_EQ(back.width, 0u);
  EXPECT_EQ(back.data, nullptr);
}

TEST(BmpCodec, DecodesFromTheStreamPositionOfTheFileHeader) {
  bmp_test_file f;
  f.width = 1;
  f.pixels = std::string("\7\x08\x09\0", 4);
  std::stringbuf bytes("prefix" + f.bytes());
  xtd::bistream in(&bytes);
  in.seekg(6);
  img::image<bgra> image;
  read_bmp_pixels(in, image);
  EXPECT_EQ(image.rows[0][0], (bgra{7, 8, 9, 0}));
}

}  // namespace
