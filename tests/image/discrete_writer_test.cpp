#include "image/discrete_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "image/image_chains.h"
#include "image/internal/io_error.h"
#include "tests/image/scratch_folder.h"
#include "tests/image/test_images.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_whole;
using testing_support::scratch_folder;

// Source frames shot_0010.tga ... shot_0017.tga in the folder "in".
struct Footage {
  scratch_folder folder;
  std::vector<std::string> frames;
  Footage() {
    fs::create_directory(folder.path() / "in");
    fs::create_directory(folder.path() / "out");
    for (int i = 10; i < 18; ++i) {
      frames.push_back(folder.file("in/shot_00" + std::to_string(i) + ".tga"));
      ImageWriterChain().Write(frames.back(), "TGA", testing_support::random_image(3, 2, 4, true), 1);
    }
  }
};

TEST(DiscreteWriter, NamesEachFileAfterItsSourceFrame) {
  Footage footage;
  const std::string out = footage.folder.file("out");
  const auto first = testing_support::random_image(5, 4, 4, true);
  const auto second = testing_support::random_image(5, 4, 4, false);
  {
    DiscreteWriter writer("", out, "tga", 1, footage.frames, 5);
    writer.Write(first);
    writer.Write(second);
  }
  ImageInfo info;
  ASSERT_TRUE(ImageReaderChain().Info(out + "/shot_0015.tga", &info));
  EXPECT_EQ(info.format_name, "TGA");
  EXPECT_EQ(info.bits_per_pixel, 32);
  img::image<img::bgra> back;
  ImageReaderChain().Read(out + "/shot_0016.tga", back);
  for (std::uint32_t y = 0; y < 4; ++y)
    for (std::uint32_t x = 0; x < 5; ++x) EXPECT_EQ(back.rows[y][x], second.rows[y][x]);
  EXPECT_FALSE(fs::exists(out + "/shot_0017.tga"));

  DiscreteWriter("", out, "jpg", 0, footage.frames, 0).Write(first);
  EXPECT_EQ(read_whole(out + "/shot_0010.jpg").substr(0, 3), "\xFF\xD8\xFF");
}

TEST(DiscreteWriter, RefusesToOverwriteTheFootageBeforeWritingAnything) {
  Footage footage;
  const std::string in = footage.folder.file("in");
  fs::create_directory_symlink(in, footage.folder.path() / "link");
  const std::string kept = read_whole(footage.frames[0]);
  const struct {
    std::string directory;
    std::string extension;
  } cases[] = {{in, "tga"}, {in + "/", "tga"}, {footage.folder.file("out/../in"), "tga"},
               {footage.folder.file("link"), "tga"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    try {
      DiscreteWriter("", c.directory, c.extension, 1, footage.frames, 0);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("would overwrite the source frame"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(read_whole(footage.frames[0]), kept);
  // Beside the footage in another format is fine: the names differ.
  DiscreteWriter("", in, "png", 1, footage.frames, 0).Write(testing_support::random_image(3, 2, 4, true));
  EXPECT_TRUE(fs::exists(in + "/shot_0010.png"));
}

TEST(DiscreteWriter, PassesTheChainsErrorsOn) {
  Footage footage;
  DiscreteWriter writer("", footage.folder.file("out"), "webp", 0, footage.frames, 7);
  EXPECT_THROW(writer.Write(testing_support::random_image(3, 2, 4, true)), img::io_error);
  EXPECT_THROW(writer.Write(testing_support::random_image(3, 2, 4, true)), std::runtime_error);  // past the list
}

}  // namespace
