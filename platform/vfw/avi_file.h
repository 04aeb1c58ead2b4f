#pragma once
// AVI files written through libavformat (OpenDML past 1 GiB): a file with one video stream whose
// samples are the compressed frames.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/vfw/bitmap_info.h"
#include "platform/vfw/compressor.h"

struct AVFormatContext;
struct AVPacket;
struct AVStream;

namespace vfw {

// The library is started once per user and ended as often; these count the calls (a test seam).
void file_library_init();
void file_library_exit();
struct file_library_counts {
  int inits = 0;
  int exits = 0;
};
file_library_counts file_library_calls();

// Modes of avi_file::open.
inline constexpr unsigned file_write = 0x0001;
inline constexpr unsigned file_share_exclusive = 0x0010;
inline constexpr unsigned file_create = 0x1000;

inline constexpr std::uint32_t video_stream = fourcc("vids");

struct frame_rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// The stream header: samples run at rate / scale per second.
struct stream_info {
  std::uint32_t type = video_stream;
  std::uint32_t handler = 0;
  std::uint32_t scale = 0;
  std::uint32_t rate = 0;
  std::uint32_t suggested_buffer_size = 0;
  frame_rect frame;
};

class avi_stream {
 public:
  avi_stream(AVFormatContext& file, AVStream& stream, const stream_info& info);
  ~avi_stream();
  avi_stream(const avi_stream&) = delete;
  avi_stream& operator=(const avi_stream&) = delete;

  // The format of the samples; set once, before the first sample.
  result set_format(std::int32_t position, const video_format& format);
  // One sample at `position`; `flags` holds key_frame for frames that decode alone. The sample
  // is stored before this returns: error when it cannot be (a full disk).
  result write(std::int32_t position, std::int32_t samples, const void* data, std::size_t bytes, std::uint32_t flags);
  bool started() const { return started_; }

 private:
  AVFormatContext& file_;
  AVStream& stream_;
  stream_info info_;
  AVPacket* packet_;
  bool started_ = false;
};

class avi_file {
 public:
  // Creates (or truncates) the file for writing; null when it cannot be created, with the
  // system's reason in `reason` when one is given.
  static std::unique_ptr<avi_file> open(const std::string& path, unsigned mode, std::string* reason = nullptr);
  // Finishes the file unless it was finished.
  ~avi_file();
  avi_file(const avi_file&) = delete;
  avi_file& operator=(const avi_file&) = delete;

  // The one video stream, owned by the file; null when it cannot be made.
  avi_stream* create_stream(const stream_info& info);
  // Writes the index and closes the file; error when either fails or the stream never got its
  // format (the file then holds no AVI).
  result finish();

 private:
  explicit avi_file(AVFormatContext* context) : context_(context) {}

  AVFormatContext* context_;
  std::unique_ptr<avi_stream> stream_;
};

}  // namespace vfw
