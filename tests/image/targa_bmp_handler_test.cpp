#include "image/internal/targa_bmp_handler.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "image/bmp_codec.h"
#include "image/internal/io_error.h"
#include "image/internal/tga_codec.h"
#include "tests/image/scratch_folder.h"
#include "tests/image/test_images.h"
#include "tests/shared_testdata.h"

namespace {

using testing_support::read_whole;

TEST(TargaBmpHandler, FormatComesFromTheLastFourCharacters) {
  struct {
    const char* name;
    int code;
  } const cases[] = {{"a.bmp", 1},  {"frame001.TgA", 2}, {".BMP", 1},   {"bmp", 0},
                     {"a.targa", 0}, {"a.bmp.bak", 0},   {"x.tif", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(format_by_extension(c.name), c.code) << c.name;
}

TEST(TargaBmpHandler, ExtensionsReplaceTheListsContent) {
  std::vector<std::string> list{"PNG", "JPEG", "GIF"};
  TargaBmpReader().GetExtensions(list);
  EXPECT_EQ(list, (std::vector<std::string>{"BMP", "TGA"}));
  list.push_back("X");
  TargaBmpWriter().GetExtensions(list);
  EXPECT_EQ(list, (std::vector<std::string>{"BMP", "TGA"}));
  EXPECT_EQ(TargaBmpReader().Filter(), "*.BMP;*.TGA");
  EXPECT_EQ(TargaBmpWriter().Filter(), "*.BMP;*.TGA");
  EXPECT_TRUE(TargaBmpReader().CanProbe());
}

// Files of each format under names that may or may not say so.
class TargaBmpFiles : public testing::Test {
 protected:
  void SetUp() override {
    picture = testing_support::random_image(3, 2, 4, true);
    write_tga(folder.file("tga_as.bmp"), picture, write_tga32);
    write_tga(folder.file("frame001"), picture, write_tga32);
    write_bmp(folder.file("bmp_as.png"), picture, write_bmp32);
  }
  void expect_picture(const img::image<img::bgra>& image) const {
    ASSERT_EQ(image.width, 3u);
    for (std::uint32_t y = 0; y < 2; ++y)
      for (std::uint32_t x = 0; x < 3; ++x) EXPECT_EQ(image.rows[y][x], picture.rows[y][x]);
  }
  testing_support::scratch_folder folder;
  img::image<img::bgra> picture;
  const TargaBmpReader reader{};
};

TEST_F(TargaBmpFiles, TgaNamedBmpIsOnlyTriedAsBmp) {
  const std::string file = folder.file("tga_as.bmp");
  EXPECT_FALSE(reader.Info(file, nullptr));
  img::image<img::bgra> image;
  try {
    reader.Read(file, image);
    FAIL();
  } catch (const img::unsupported& e) {
    EXPECT_EQ(e.mode, 0);
    EXPECT_EQ(e.file_name, file);
  }
  ImageInfo info;
  EXPECT_TRUE(reader.InfoByFormat(file, "tga", &info));
  EXPECT_EQ(info.format_name, "TGA");
}

TEST_F(TargaBmpFiles, NamesThatSayNeitherAreTriedAsBmpThenTga) {
  img::image<img::bgra> image;
  ImageInfo info;
  ASSERT_TRUE(reader.Info(folder.file("bmp_as.png"), &info));
  EXPECT_EQ(info.format_name, "BMP");
  reader.Read(folder.file("bmp_as.png"), image);
  expect_picture(image);

  ASSERT_TRUE(reader.Info(folder.file("frame001"), &info));
  EXPECT_EQ(info.format_name, "TGA");
  reader.Read(folder.file("frame001"), image);
  expect_picture(image);
}

TEST_F(TargaBmpFiles, ForeignFileFailsWithTheTgaAttemptsError) {
  TW_NEEDS_SHARED_TESTDATA();
  const std::string file = folder.file("x.png");
  std::filesystem::copy_file(TW_SHARED_TESTDATA "/png/png/basn2c08.png", file);
  ImageInfo untouched;
  untouched.width = 77;
  EXPECT_FALSE(reader.Info(file, &untouched));
  EXPECT_EQ(untouched.width, 77);
  img::image<img::bgra> image;
  try {
    reader.Read(file, image);
    FAIL();
  } catch (const img::unsupported& e) {
    EXPECT_EQ(e.mode, 0);
    EXPECT_EQ(e.value, 'N');  // the third byte of a PNG signature, read as the TGA image type
    EXPECT_EQ(e.file_name, file);
  }
}

TEST_F(TargaBmpFiles, FormatNamesOtherThanBmpAndTgaAreRefused) {
  EXPECT_FALSE(reader.InfoByFormat(folder.file("bmp_as.png"), "JPEG", nullptr));
  EXPECT_TRUE(reader.InfoByFormat(folder.file("bmp_as.png"), "bmp", nullptr));
  img::image<img::bgra> image;
  reader.ReadByFormat(folder.file("bmp_as.png"), "Bmp", image);
  expect_picture(image);
  try {
    reader.ReadByFormat(folder.file("bmp_as.png"), "JPEG", image);
    FAIL();
  } catch (const img::unsupported& e) {
    EXPECT_EQ(e.mode, 0);
    EXPECT_EQ(e.value, 0);
    EXPECT_EQ(std::string(e.what()), "unsupported image file format mode: " + folder.file("bmp_as.png"));
  }
}

TEST_F(TargaBmpFiles, WriterChoosesFormatAndDepth) {
  const TargaBmpWriter writer;
  writer.Write(folder.file("a.out"), "bmp", picture, 0);
  EXPECT_EQ(read_whole(folder.file("a.out"))[28], 24);
  writer.Write(folder.file("b.out"), "Tga", picture, 1);
  EXPECT_EQ(read_whole(folder.file("b.out"))[16], 32);
  try {
    writer.Write(folder.file("c.png"), "PNG", picture, 1);
    FAIL();
  } catch (const img::io_error& e) {
    EXPECT_STREQ(e.what(), "file format is not supported: PNG");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.file("c.png")));
}

}  // namespace
