#include "image/internal/gdiplus_image_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "image/internal/io_error.h"
#include "tests/image/pillow.h"
#include "tests/image/scratch_folder.h"
#include "tests/image/test_images.h"
#include "tests/shared_testdata.h"

namespace {

using testing_support::decoded_picture;
using testing_support::pillow_decode;
using testing_support::read_whole;
using testing_support::scratch_folder;

// The largest difference of a colour channel, and of alpha when asked for.
int largest_difference(const img::image<img::bgra>& image, const decoded_picture& picture, bool with_alpha) {
  EXPECT_EQ(image.width, picture.width);
  EXPECT_EQ(image.height, picture.height);
  if (image.width != picture.width || image.height != picture.height) return 256;
  int worst = 0;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const img::bgra a = image.rows[y][x], b = picture.at(x, y);
      worst = std::max({worst, std::abs(a.b - b.b), std::abs(a.g - b.g), std::abs(a.r - b.r)});
      if (with_alpha) worst = std::max(worst, std::abs(a.a - b.a));
    }
  }
  return worst;
}

constexpr char pillow_files[] = R"(
import sys
from PIL import Image
folder = sys.argv[1]
rgba = Image.new("RGBA", (45, 37))
for y in range(37):
    for x in range(45):
        rgba.putpixel((x, y), (x * 5, y * 6, (x * y) % 256, (x * 3 + y * 2) % 256))
rgb = rgba.convert("RGB")
rgb.save(folder + "/photo.jpg", quality=90)
rgb.convert("L").save(folder + "/grey.jpg")
palette = rgb.quantize(64)
palette.save(folder + "/palette.gif", transparency=3)
palette.save(folder + "/palette.png")
rgb.save(folder + "/rgb_lzw.tif", compression="tiff_lzw")
rgba.save(folder + "/rgba.tif")
rgb.convert("L").save(folder + "/grey.tif")
rgba.save(folder + "/rgba.png")
rgb.save(folder + "/rgb.bmp")
)";

TEST(GdiplusImageReader, ReadsPillowsFilesAsPillowDoes) {
  scratch_folder folder;
  ASSERT_TRUE(testing_support::run_pillow_script(pillow_files, folder.path().string()));
  const struct {
    const char* name;
    int tolerance;
    bool alpha;  // whether the file's pixels carry alpha
  } cases[] = {
      {"photo.jpg", 2, false},   {"grey.jpg", 2, false}, {"palette.gif", 0, false}, {"palette.png", 0, false},
      {"rgb_lzw.tif", 0, false}, {"rgba.tif", 0, true},  {"grey.tif", 0, false},   {"rgba.png", 0, true},
      {"rgb.bmp", 0, false},
  };
  const GdiplusImageReader reader;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder.file(c.name);
    const auto theirs = pillow_decode(file);
    ASSERT_TRUE(theirs.has_value());
    img::image<img::bgra> ours;
    reader.Read(file, ours);
    EXPECT_LE(largest_difference(ours, *theirs, true), c.tolerance);
    ImageInfo info;
    ASSERT_TRUE(reader.Info(file, &info));
    EXPECT_EQ(info.bits_per_pixel, c.alpha ? 32 : 24);
    EXPECT_EQ(info.format_name, "???");
    EXPECT_EQ(info.width, 45);
    EXPECT_EQ(info.height, 37);
    EXPECT_FALSE(info.uncompressed);
  }
}

// Blocks of colours from the GIF palette, so that every format can carry them, with random alpha.
img::image<img::bgra> blocks() {
  img::image<img::bgra> picture = testing_support::random_image(64, 32, 4, true);
  for (std::uint32_t y = 0; y < 32; ++y)
    for (std::uint32_t x = 0; x < 64; ++x) {
      const std::uint32_t block = x / 16 + y / 16 * 4;
      picture.rows[y][x].b = static_cast<std::uint8_t>(51 * (block % 6));
      picture.rows[y][x].g = static_cast<std::uint8_t>(51 * (block * 2 % 6));
      picture.rows[y][x].r = static_cast<std::uint8_t>(51 * (5 - block % 6));
    }
  return picture;
}

// A smooth picture, which JPEG keeps close (sharp coloured edges it blurs by design).
img::image<img::bgra> gradient() {
  img::image<img::bgra> picture(64, 32);
  for (std::uint32_t y = 0; y < 32; ++y)
    for (std::uint32_t x = 0; x < 64; ++x)
      picture.rows[y][x] = {static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 6), 140, 255};
  return picture;
}

TEST(GdiplusImageWriter, WritesFilesPillowReads) {
  scratch_folder folder;
  const struct {
    const char* format;
    int tolerance;
    bool keeps_alpha;
  } cases[] = {{"PNG", 0, true}, {"tiff", 0, true}, {"TIF", 0, true}, {"gif", 0, false},
               {"BMP", 0, false}, {"JPEG", 10, false}, {"jpg", 10, false}};
  const GdiplusImageWriter writer;
  const GdiplusImageReader reader;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const auto picture = c.tolerance == 0 ? blocks() : gradient();
    const std::string file = folder.file(std::string("out.") + c.format);
    writer.Write(file, c.format, picture, 1);
    const auto theirs = pillow_decode(file);
    ASSERT_TRUE(theirs.has_value());
    EXPECT_LE(largest_difference(picture, *theirs, c.keeps_alpha), c.tolerance);
    img::image<img::bgra> ours;
    reader.Read(file, ours);
    EXPECT_LE(largest_difference(ours, *theirs, true), c.tolerance == 0 ? 0 : 2);
  }
  writer.Write(folder.file("opaque.png"), "png", blocks(), 0);
  ImageInfo info;
  ASSERT_TRUE(reader.Info(folder.file("opaque.png"), &info));
  EXPECT_EQ(info.bits_per_pixel, 24);
  EXPECT_EQ(read_whole(folder.file("out.jpg")).substr(0, 3), "\xFF\xD8\xFF");
}

TEST(GdiplusImageWriter, UnknownFormatIsRefusedBeforeTheFileIsTouched) {
  scratch_folder folder;
  const std::string fresh = folder.file("fresh.webp"), existing = folder.file("existing.webp");
  std::ofstream(existing) << "old content";
  for (const std::string& file : {fresh, existing}) {
    try {
      GdiplusImageWriter().Write(file, "WEBP", blocks(), 1);
      ADD_FAILURE() << "no error";
    } catch (const img::io_error& e) {
      EXPECT_EQ(std::string(e.what()), "file format is not supported: WEBP");
    }
  }
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_EQ(read_whole(existing), "old content");
}

TEST(GdiplusImageWriter, FailedWriteIsReportedAndKeepsTheOldFile) {
  scratch_folder folder;
  const std::string missing_folder = folder.file("no such folder/frame.png");
  // A device that refuses every byte, as a full disk does.
  const struct {
    std::string file;
  } cases[] = {{"/dev/full"}, {missing_folder}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.file == "/dev/full" && !std::filesystem::exists(c.file)) continue;
    try {
      GdiplusImageWriter().Write(c.file, "PNG", blocks(), 1);
      ADD_FAILURE() << "no error";
    } catch (const img::io_error& e) {
      EXPECT_EQ(std::string(e.what()), "could not open image file for writing or write error: " + c.file);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(missing_folder));
}

TEST(GdiplusImageWriter, ReplacesAnExistingFileWhole) {
  scratch_folder folder;
  const std::string file = folder.file("frame.png");
  std::ofstream(file) << "old content";
  GdiplusImageWriter().Write(file, "PNG", blocks(), 1);
  img::image<img::bgra> back;
  GdiplusImageReader().Read(file, back);
  EXPECT_EQ(back.width, 64u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(GdiplusImageReader, ErrorsNameTheFile) {
  TW_NEEDS_SHARED_TESTDATA();
  scratch_folder folder;
  const std::string suite = std::string(TW_SHARED_TESTDATA) + "/png/png/";
  const std::string text = folder.file("notes.txt");
  std::ofstream(text) << "plain text";
  const struct {
    std::string file;
    const char* message;
    const char* reason;  // the system's or the decoder's, on the next line
  } cases[] = {
      {folder.file("missing.png"), "could not open image file for reading or read error", "No such file or directory"},
      {text, "Gdiplus::Bitmap construction failure", ""},
      {suite + "xs1n0g01.png", "Gdiplus::Bitmap construction failure", ""},  // bad signature
      {suite + "xcsn0g01.png", "Gdiplus::Bitmap::LockBits failure", "PNG decoder: IDAT: CRC error"},  // bad pixel data checksum
  };
  const GdiplusImageReader reader;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    img::image<img::bgra> image;
    try {
      reader.Read(c.file, image);
      ADD_FAILURE() << "no error";
    } catch (const img::io_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string(c.message) + ": " + c.file + (*c.reason ? "\n" : "") + c.reason);
    }
    ImageInfo info;
    info.width = -5;
    EXPECT_FALSE(reader.Info(c.file, &info));
    EXPECT_EQ(info.width, -5);
  }
}

TEST(GdiplusImageHandlers, NameTheirFormats) {
  std::vector<std::string> list{"stale"};
  GdiplusImageReader().GetExtensions(list);
  EXPECT_EQ(list, (std::vector<std::string>{"BMP", "JPEG", "JPG", "GIF", "TIF", "TIFF", "PNG"}));
  GdiplusImageWriter().GetExtensions(list);
  EXPECT_EQ(list.size(), 7u);
  EXPECT_EQ(GdiplusImageReader().Filter(), "*.BMP;*.JPEG;*.JPG;*.GIF;*.TIF;*.TIFF;*.PNG");
  EXPECT_EQ(GdiplusImageWriter().Filter(), GdiplusImageReader().Filter());
  EXPECT_FALSE(GdiplusImageReader().CanProbe());
}

}  // namespace

// The BMP Suite's good files, which the imaging layer reads when the own codec passes a file on
// (16-bit pixels, run-length compression, bit fields, old and new headers).
TEST(GdiplusImageReader, ReadsTheBmpSuiteAsPillowDoes) {
  TW_NEEDS_SHARED_TESTDATA();
  const std::filesystem::path suite = std::filesystem::path(TW_SHARED_TESTDATA) / "bmp" / "g";
  const GdiplusImageReader reader;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(suite)) {
    const std::string file = entry.path().string();
    SCOPED_TRACE(file);
    img::image<img::bgra> ours;
    reader.Read(file, ours);
    // Pillow misreads run-length 4-bit files, so those are compared with the uncompressed file
    // of the same picture; it refuses the odd bit fields of one file, which is only read.
    std::string reference = file;
    if (const auto rle = reference.find("rle"); rle != std::string::npos) reference.erase(rle, 3);
    const auto theirs = pillow_decode(reference);
    if (!theirs) continue;
    EXPECT_EQ(largest_difference(ours, *theirs, false), 0);
    ++files;
  }
  EXPECT_GE(files, 20);
}
