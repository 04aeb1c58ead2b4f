#include "image/image_chains.h"

#include <gtest/gtest.h>

#include "image/internal/io_error.h"
#include "tests/image/scratch_folder.h"
#include "tests/image/test_images.h"

namespace {

TEST(ImageChains, OwnHandlerFirstThenTheImagingLayer) {
  std::vector<std::string> list;
  ImageReaderChain().GetExtensions(list);
  EXPECT_EQ(list, (std::vector<std::string>{"BMP", "TGA", "JPEG", "JPG", "GIF", "TIF", "TIFF", "PNG"}));
  EXPECT_EQ(ImageWriterChain().Filter(), "*.BMP;*.TGA;*.JPEG;*.JPG;*.GIF;*.TIF;*.TIFF;*.PNG");
  EXPECT_TRUE(ImageReaderChain().CanProbe());
}

TEST(ImageChains, EachFormatGoesToItsHandler) {
  testing_support::scratch_folder folder;
  const auto picture = testing_support::random_image(7, 5, 4, true);
  const struct {
    const char* name;
    const char* format_name;  // as the probe names it
  } cases[] = {{"frame.tga", "TGA"}, {"frame.bmp", "BMP"}, {"frame.png", "???"}, {"frame.tif", "???"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder.file(c.name);
    const std::string extension = std::string(c.name).substr(6);
    ImageWriterChain().Write(file, extension, picture, 1);
    ImageInfo info;
    ASSERT_TRUE(ImageReaderChain().Info(file, &info));
    EXPECT_EQ(info.format_name, c.format_name);
    img::image<img::bgra> back;
    ImageReaderChain().Read(file, back);
    for (std::uint32_t y = 0; y < 5; ++y)
      for (std::uint32_t x = 0; x < 7; ++x) EXPECT_EQ(back.rows[y][x], picture.rows[y][x]) << x << "," << y;
  }
}

TEST(ImageChains, MissingFileReportsTheLastHandlersError) {
  img::image<img::bgra> image;
  try {
    ImageReaderChain().Read("/nonexistent/x.png", image);
    ADD_FAILURE() << "no error";
  } catch (const img::io_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "could not open image file for reading or read error: /nonexistent/x.png\nNo such file or directory");
  }
}

}  // namespace
