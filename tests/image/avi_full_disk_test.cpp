// Rendering to AVI on a file system that fills up: every way it runs out of room raises, and
// the older file of the same name stays whole with no temporary left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "image/internal/avi_exception.h"
#include "image/avi_file_writer.h"
#include "tests/image/scratch_folder.h"
#include "tests/image/small_file_system.h"

namespace {

using testing_support::scratch_folder;
using testing_support::kPage;
using testing_support::small_file_system;

constexpr int kFrames = 300;         // enough that the index alone spans more than a page
constexpr std::uint32_t kSide = 8;

std::string contents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

img::image<img::bgra> picture(int k) {
  img::image<img::bgra> frame(kSide, kSide);
  for (std::uint32_t y = 0; y < kSide; ++y) {
    for (std::uint32_t x = 0; x < kSide; ++x) {
      frame.rows[y][x] = {static_cast<std::uint8_t>(x + k), static_cast<std::uint8_t>(y * 9), static_cast<std::uint8_t>(k), 255};
    }
  }
  return frame;
}

const VideoCodecInfo& uncompressed() {
  static const VideoCodecInfo info = [] {
    std::vector<VideoCodecInfo> list;
    enumerate_video_codecs(list, kSide, kSide);
    for (const VideoCodecInfo& c : list) {
      if (std::string(c.code) == "DIB ") return c;
    }
    throw std::runtime_error("no uncompressed AVI writer");
  }();
  return info;
}

// Where the render ends: the frame whose write raised, kFrames for Finish, nothing for none.
struct render_end {
  std::optional<int> failed_at;
  std::string text;
};

render_end render(const std::string& file) {
  VideoCompressor compressor;
  compressor.Open(uncompressed());
  render_end end;
  int frame = -1;
  try {
    AviFileWriter writer(compressor, file, {kSide, kSide, 25, 0});
    for (frame = 0; frame < kFrames; ++frame) writer.WriteFrame(picture(frame));
    writer.Finish();
  } catch (const img::avi::exception& e) {
    end.failed_at = frame;
    end.text = e.what();
  }
  return end;
}

// The layout of the complete file: where the frames' chunks begin, how long each is, and where
// the index starts (the end of what the frames need).
struct avi_layout {
  std::size_t first_frame = 0;
  std::size_t frame_chunk = 0;
  std::size_t index = 0;
  std::size_t size = 0;
};

avi_layout layout_of(const std::string& bytes) {
  avi_layout layout;
  layout.first_frame = bytes.find("movi") + 4;
  layout.frame_chunk = bytes.find("00dc", layout.first_frame + 1) - layout.first_frame;
  layout.index = bytes.find("idx1");
  layout.size = bytes.size();
  return layout;
}

std::size_t pages_for(std::size_t bytes) { return (bytes + kPage - 1) / kPage; }

TEST(AviFullDisk, EveryShortageRaisesWhereItHappensAndKeepsTheOlderFile) {
  scratch_folder roomy;
  const std::string reference = roomy.file("reference.avi");
  ASSERT_FALSE(render(reference).failed_at);
  const avi_layout layout = layout_of(contents(reference));
  ASSERT_NE(layout.index, std::string::npos);
  ASSERT_GT(layout.size - layout.index, kPage);  // the index needs a page of its own

  const std::string older(kPage, 'o');  // one page of the file system
  struct shortage {
    const char* name;
    std::size_t room;  // pages beside the older file
  };
  const shortage cases[] = {
      {"room for none", 0},
      {"room for most frames", pages_for(layout.index * 2 / 3)},
      {"room for all frames but not the index", pages_for(layout.index)},
  };
  for (const shortage& c : cases) {
    SCOPED_TRACE(c.name);
    small_file_system disk(1 + c.room);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
    const std::string file = disk.file("render.avi");
    std::ofstream(file, std::ios::binary) << older;

    const render_end end = render(file);

    // The first frame whose chunk passes the room is the one that raises.
    const std::size_t room = c.room * kPage;
    int expected = 0;
    while (expected < kFrames && layout.first_frame + (expected + 1) * layout.frame_chunk <= room) ++expected;
    ASSERT_TRUE(end.failed_at);
    EXPECT_EQ(*end.failed_at, expected);
    EXPECT_EQ(end.text, "AVI stream write error");
    EXPECT_EQ(contents(file), older);
    EXPECT_EQ(disk.entries(), 1);
  }
}

}  // namespace
