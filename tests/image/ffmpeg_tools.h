#pragma once
// What ffprobe and ffmpeg, the outside readers that AVI files are checked against, make of a
// written file (ffmpeg from scripts/packages/avi.txt).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/image/pillow.h"

namespace testing_support {

struct video_probe {
  std::string codec_name;
  std::string codec_tag;  // four characters, "[0][0][0][0]" for uncompressed frames
  std::string pix_fmt;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int64_t frames = 0;  // frames decoded by ffprobe
  std::string frame_rate;   // "25/1"
};

// The first video stream of the file as ffprobe reads it (counting its frames); nothing when
// ffprobe refuses the file.
std::optional<video_probe> probe_video(const std::string& file_name);

// Every frame as ffmpeg decodes it, with its alpha; nothing when ffmpeg refuses the file.
std::optional<std::vector<decoded_picture>> decode_frames(const std::string& file_name);

}  // namespace testing_support
