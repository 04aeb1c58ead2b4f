#pragma once
// The installed video compressors as the application chooses, configures and keeps them:
// enumerate_video_codecs lists those that take the program's frames, VideoCompressor holds the
// chosen one open with its settings for the whole run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vfw/compressor.h"

struct VideoCodecInfo {
  char code[5] = {};  // the handler code's four characters and a 0: the first bytes read as its text
  std::string name;
  std::string description;
  bool accepts_32 = false;  // takes frames of 32 bits per pixel (alpha kept) of the probed size
  bool accepts_24 = false;  // takes frames of 24 bits per pixel of the probed size
  bool quality = false;     // has quality levels
  bool temporal = false;    // compresses each frame against the one before
  bool crunch = false;      // can compress to a given frame size
  bool configurable = false;
};

// The handler code of a list entry, as the compression manager names it.
std::uint32_t handler_code(const VideoCodecInfo& codec);

// Appends every installed compressor that takes width x height frames at 32 or 24 bits.
void enumerate_video_codecs(std::vector<VideoCodecInfo>& list, std::uint32_t width, std::uint32_t height);

class VideoCompressor {
 public:
  VideoCompressor() = default;
  ~VideoCompressor() = default;
  VideoCompressor(const VideoCompressor&) = delete;
  VideoCompressor& operator=(const VideoCompressor&) = delete;

  // Opens the compressor of a list entry, which must outlive it; closes the open one first.
  void Open(const VideoCodecInfo& codec);
  void Close();
  // The current settings; empty for a compressor without any.
  void GetState(std::vector<std::uint8_t>& state) const;
  vfw::result SetState(const std::vector<std::uint8_t>& state);
  // Shows the settings to `owner`, which edits them; cancelled leaves them as they were.
  vfw::result Configure(vfw::option_editor& owner);

  // Null while closed.
  const VideoCodecInfo* codec() const { return codec_; }
  vfw::compressor* handle() const { return handle_.get(); }

 private:
  const VideoCodecInfo* codec_ = nullptr;
  std::unique_ptr<vfw::compressor> handle_;
};
