#pragma once
// The FFmpeg encoders installed as compressors: one entry per compressor with its code, names,
// flags, the pixel formats it takes 32- and 24-bit frames in, and its settings.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace vfw {

// A setting offered to the user, with the value it starts at (empty: the encoder's default).
struct setting {
  std::string name;
  std::string value;
};

struct ffmpeg_codec {
  std::uint32_t handler = 0;
  const char* encoder = "";
  const char* name = "";
  const char* description = "";
  std::uint32_t flags = 0;
  AVPixelFormat format_32 = AV_PIX_FMT_NONE;  // none: 32-bit frames are refused (alpha would be lost)
  AVPixelFormat format_24 = AV_PIX_FMT_NONE;
  std::uint32_t tag_32 = 0;  // the compression code of the output format
  std::uint32_t tag_24 = 0;
  std::vector<setting> settings;
  std::vector<setting> fixed;  // always applied: they keep the encoder from holding frames back
};

// The pseudo-setting of compressors with quality levels: the level used when a frame is
// compressed at the default quality.
inline constexpr const char* quality_setting = "quality";

std::span<const ffmpeg_codec> ffmpeg_codecs();

}  // namespace vfw
