#include "image/image_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "image/image_chains.h"
#include "tests/image/scratch_folder.h"
#include "tests/image/test_images.h"

namespace {

namespace fs = std::filesystem;
using testing_support::scratch_folder;

void write_frame(const std::string& file, bool alpha = true) {
  const std::string extension = fs::path(file).extension().string().substr(1);
  ImageWriterChain().Write(file, extension, testing_support::random_image(6, 4, 4, true), alpha ? 1 : 0);
}

void touch(const std::string& file) { std::ofstream(file) << "x"; }

std::string error_of(void (*load)(const std::string&, std::vector<std::string>&, FrameSize&), const std::string& path) {
  std::vector<std::string> sequence;
  FrameSize size;
  try {
    load(path, sequence, size);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no error";
}

TEST(NumberedSequence, FindsTheSiblingsThatDifferInTheirDigits) {
  scratch_folder folder;
  write_frame(folder.file("shot_02.tga"));
  for (const char* name : {"shot_01.tga", "SHOT_05.TGA", "shot_1x.tga", "shot_100.tga", "other_01.tga", "shot_01.tgax"})
    touch(folder.file(name));
  fs::create_directory(folder.path() / "shot_07.tga");
  std::vector<std::string> sequence{"stale"};
  FrameSize size;
  find_numbered_sequence(folder.file("shot_02.tga"), sequence, size);
  const std::string prefix = folder.path().string() + "/";
  // Numeric order whatever the case, each name as it is on disk; "?" takes any character, and a
  // sub-folder that fits is listed too: loading it fails later, as a missing frame does.
  EXPECT_EQ(sequence, (std::vector<std::string>{prefix + "shot_01.tga", prefix + "shot_02.tga", prefix + "SHOT_05.TGA",
                                                 prefix + "shot_07.tga", prefix + "shot_1x.tga"}));
  EXPECT_EQ(size, (FrameSize{6, 4}));
}

TEST(NumberedSequence, OnlyDigitsBecomeWildcards) {
  scratch_folder folder;
  write_frame(folder.file("take*[1]_01.tga"));
  for (const char* name : {"take*[1]_02.tga", "takeX[1]_03.tga", "take*[2]_04.tga", "take*(1)_05.tga"})
    touch(folder.file(name));
  std::vector<std::string> sequence;
  FrameSize size;
  find_numbered_sequence(folder.file("take*[1]_01.tga"), sequence, size);
  const std::string prefix = folder.path().string() + "/";
  EXPECT_EQ(sequence, (std::vector<std::string>{prefix + "take*[1]_01.tga", prefix + "take*[1]_02.tga",
                                                 prefix + "take*[2]_04.tga"}));
}

TEST(NumberedSequence, NameWithoutDigitsIsOneFrameAndBareNamesTakeTheCurrentFolder) {
  scratch_folder folder;
  write_frame(folder.file("still.tga"));
  const fs::path before = fs::current_path();
  fs::current_path(folder.path());
  std::vector<std::string> sequence;
  FrameSize size;
  find_numbered_sequence("still.tga", sequence, size);
  fs::current_path(before);
  EXPECT_EQ(sequence, (std::vector<std::string>{fs::canonical(folder.path()).string() + "/still.tga"}));
}

TEST(NumberedSequence, UnreadableFirstFrameNamesThePath) {
  scratch_folder folder;
  touch(folder.file("broken_1.png"));
  EXPECT_EQ(error_of(find_numbered_sequence, folder.file("broken_1.png")),
            "could not read file: " + folder.file("broken_1.png"));
}

TEST(SequenceFile, TakesNamesFromTheListsOwnFolder) {
  scratch_folder folder;
  fs::create_directory(folder.path() / "sub");
  write_frame(folder.file("f1.tga"));
  const std::string list = folder.file("LIST.AIS");
  std::ofstream(list, std::ios::binary) << "\"f1.tga\"\r\n\r\n\"\"\r\n\"\r\nsub/f2.tga\r\n/elsewhere/x.bmp\r\n f3.tga\n";
  std::vector<std::string> sequence;
  FrameSize size;
  load_image_sequence(list, sequence, size);
  const std::string prefix = folder.path().string() + "/";
  EXPECT_EQ(sequence, (std::vector<std::string>{prefix + "f1.tga", prefix + "sub/f2.tga", "/elsewhere/x.bmp",
                                                 prefix + " f3.tga"}));
  EXPECT_EQ(size, (FrameSize{6, 4}));
}

TEST(SequenceFile, Refusals) {
  scratch_folder folder;
  std::ofstream(folder.file("empty.ais")) << "\n\n";
  std::ofstream(folder.file("quote.ais")) << "\"\n";
  std::ofstream(folder.file("missing.ais")) << "nowhere.tga\n";
  std::ofstream(folder.file("list.ais.bak")) << "f1.tga\n";
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {folder.file("empty.ais"), "no images in sequence"},
      {folder.file("quote.ais"), "no images in sequence"},
      {folder.file("missing.ais"), "could not read file: " + folder.file("nowhere.tga")},
      {folder.file("absent.ais"), "could not read file: " + folder.file("absent.ais")},
      // Not a list: a numbered image, which the reader chain cannot read.
      {folder.file("list.ais.bak"), "could not read file: " + folder.file("list.ais.bak")},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(load_image_sequence, c.path), c.message) << c.path;
}

TEST(ImageSize, ReportsSizeAndAlpha) {
  scratch_folder folder;
  write_frame(folder.file("alpha.tga"), true);
  write_frame(folder.file("opaque.png"), false);
  FrameSize size;
  bool alpha = false;
  read_image_size(folder.file("alpha.tga"), size, &alpha);
  EXPECT_TRUE(alpha);
  EXPECT_EQ(size, (FrameSize{6, 4}));
  read_image_size(folder.file("opaque.png"), size, &alpha);
  EXPECT_FALSE(alpha);
  EXPECT_THROW(read_image_size(folder.file("none.png"), size), std::runtime_error);
}

TEST(SequenceFrameNumber, ReadsTheDigitsAtTheEndOfTheBaseName) {
  const struct {
    const char* path;
    std::int32_t number;
  } cases[] = {{"C:\\a\\take2_0010.tga", 10}, {"clip.bmp", 0},           {"12.bmp", 12},
               {"/x/shot_0042.bmp", 42},      {"f99999999999.bmp", 0},   {"v2/frame.bmp", 0}};
  for (const auto& c : cases) EXPECT_EQ(sequence_frame_number(c.path), c.number) << c.path;
  EXPECT_EQ(trailing_digit_run("abc123"), 3u);
  EXPECT_EQ(trailing_digit_run("abc"), 3u);
  EXPECT_EQ(trailing_digit_run("42"), 0u);
}

TEST(StandardPixelAspect, KnowsTheVideoFrameSizes) {
  const struct {
    FrameSize size;
    PixelAspectRatio ratio;
  } cases[] = {{{720, 480}, {648, 720}},   {{720, 486}, {648, 720}},   {{720, 576}, {768, 720}},
               {{1440, 1024}, {256, 135}}, {{2880, 2048}, {128, 135}}, {{720, 500}, {1, 1}},
               {{1920, 1080}, {1, 1}}};
  for (const auto& c : cases) {
    const PixelAspectRatio got = standard_pixel_aspect(c.size);
    EXPECT_EQ(got.num, c.ratio.num) << c.size.width << "x" << c.size.height;
    EXPECT_EQ(got.den, c.ratio.den) << c.size.width << "x" << c.size.height;
  }
}

}  // namespace
