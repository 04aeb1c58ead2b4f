#include "platform/vfw/avi_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/image/ffmpeg_tools.h"
#include "tests/image/scratch_folder.h"

namespace {

using testing_support::scratch_folder;

vfw::stream_info stream_of(std::int32_t width, std::int32_t height, std::uint32_t rate) {
  vfw::stream_info info;
  info.scale = 1;
  info.rate = rate;
  info.frame = {0, 0, width, height};
  return info;
}

vfw::video_format uncompressed_32(std::int32_t width, std::int32_t height) {
  vfw::video_format format;
  format.header.width = width;
  format.header.height = height;
  format.header.bit_count = 32;
  return format;
}

// Writes `frames` uncompressed 32-bit frames of one grey level each; the answer of finish.
vfw::result write_grey_frames(const std::string& path, std::int32_t width, std::int32_t height, int frames) {
  auto file = vfw::avi_file::open(path, vfw::file_create | vfw::file_write);
  if (!file) return vfw::result::error;
  vfw::avi_stream* stream = file->create_stream(stream_of(width, height, 25));
  if (stream == nullptr || stream->set_format(0, uncompressed_32(width, height)) != vfw::result::ok) {
    return vfw::result::error;
  }
  std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
  for (int i = 0; i < frames; ++i) {
    std::fill(pixels.begin(), pixels.end(), static_cast<std::uint8_t>(i));
    if (stream->write(i, 1, pixels.data(), pixels.size(), vfw::key_frame) != vfw::result::ok) return vfw::result::error;
  }
  return file->finish();
}

TEST(AviFile, ANameThatLooksLikeAProtocolIsAFileName) {
  scratch_folder folder;
  const auto back = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const vfw::result written = write_grey_frames("rtmp:clip.avi", 2, 2, 1);
  std::filesystem::current_path(back);
  EXPECT_EQ(written, vfw::result::ok);
  const auto probe = testing_support::probe_video(folder.file("rtmp:clip.avi"));
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->frames, 1);
}

TEST(AviFile, AFullDeviceIsReportedWhenTheFileIsFinished) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(write_grey_frames("/dev/full", 16, 16, 2), vfw::result::error);
}

TEST(AviFile, StreamsAndFormatsOutsideWhatAviHoldsAreRefused) {
  scratch_folder folder;
  auto file = vfw::avi_file::open(folder.file("a.avi"), vfw::file_create | vfw::file_write);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->create_stream(stream_of(4, 4, 0)), nullptr);
  vfw::stream_info no_scale = stream_of(4, 4, 25);
  no_scale.scale = 0;
  EXPECT_EQ(file->create_stream(no_scale), nullptr);
  vfw::avi_stream* stream = file->create_stream(stream_of(4, 4, 25));
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(file->create_stream(stream_of(4, 4, 25)), nullptr);

  vfw::video_format unknown = uncompressed_32(4, 4);
  unknown.header.compression = vfw::fourcc("ZZZZ");
  EXPECT_EQ(stream->set_format(0, unknown), vfw::result::bad_format);
  const std::uint8_t pixels[64] = {};
  EXPECT_EQ(stream->write(0, 1, pixels, sizeof pixels, vfw::key_frame), vfw::result::bad_param);
  EXPECT_EQ(stream->set_format(0, uncompressed_32(4, 4)), vfw::result::ok);
  EXPECT_EQ(stream->set_format(0, uncompressed_32(4, 4)), vfw::result::bad_format);
  EXPECT_EQ(file->finish(), vfw::result::ok);
  std::string reason;
  EXPECT_FALSE(vfw::avi_file::open(folder.file("missing/a.avi"), vfw::file_create | vfw::file_write, &reason));
  EXPECT_EQ(reason, "No such file or directory") << "the system's own words";
}

// Past 1 GiB the file goes on in OpenDML extension chunks, and every frame stays readable.
TEST(AviFile, FramesPastOneGibibyteStayReadable) {
  scratch_folder folder;
  const std::string path = folder.file("large.avi");
  constexpr int frames = 280;  // 280 frames of 1280 x 768 x 4 bytes: 1.03 GiB
  ASSERT_EQ(write_grey_frames(path, 1280, 768, frames), vfw::result::ok);
  EXPECT_GT(std::filesystem::file_size(path), 1ull << 30);
  const auto probe = testing_support::probe_video(path);
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->frames, frames);
}

}  // namespace
