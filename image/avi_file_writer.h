#pragma once
// AviFileWriter: one AVI file made of 32-bit frames, compressed by an open VideoCompressor. The
// file is created by the constructor and completed by Finish. Until then the frames go to a
// temporary file beside it, which the destructor removes when Finish was not reached, so that
// a failed rendering never replaces an older file of the same name.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/image.h"
#include "image/video_compressor.h"
#include "platform/files/replacing_file.h"
#include "platform/vfw/avi_file.h"
#include "platform/vfw/bitmap_info.h"

struct AviFrameFormat {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t rate = 0;   // frames per second
  std::uint8_t alpha = 0;   // set: 32 bits per pixel with alpha; clear: 24
};

class AviFileWriter {
 public:
  // The compressor must stay open for the writer's whole life. Raises img::avi::exception and
  // then leaves no file behind (one that was there stays as it was).
  AviFileWriter(VideoCompressor& compressor, const std::string& file, const AviFrameFormat& format);
  ~AviFileWriter();
  AviFileWriter(const AviFileWriter&) = delete;
  AviFileWriter& operator=(const AviFileWriter&) = delete;

  // Compresses and appends one frame of the format's width and height. A frame that fails to
  // compress raises and leaves the frames before it in the file; one that cannot be stored (a
  // full disk) raises "AVI stream write error" at that frame.
  void WriteFrame(const img::image<img::bgra>& frame);

  // Ends compression, writes the index and puts the file in place of the one it replaces.
  // Raises "AVI stream write error" when any of that fails; the older file then stays whole.
  void Finish();

  // The format as the file gets it: the alpha flag follows what the compressor accepts.
  const AviFrameFormat& format() const { return format_; }
  std::uint32_t row_size() const { return row_size_; }

 private:
  // Starts the AVI file library for the first live writer and ends it after the last.
  struct library_use {
    library_use();
    ~library_use();
    library_use(const library_use&) = delete;
    library_use& operator=(const library_use&) = delete;
  };

  void Open(const std::string& file, const AviFrameFormat& format);
  // Ends compression and closes the file; false when the file could not be completed.
  bool Close();
  void Compress(const vfw::bitmap_info_header& input, const void* data, const void* previous);
  template <class P>
  void WriteCopy(img::image<P>& copy, img::image<P>& previous);

  library_use library_;
  VideoCompressor& compressor_;
  AviFrameFormat format_;
  std::uint32_t row_size_ = 0;
  std::int32_t frames_ = 0;
  // The file is written beside the one it replaces and takes its place once finished.
  std::unique_ptr<files::replacing_file> target_;
  std::unique_ptr<vfw::avi_file> file_;
  vfw::avi_stream* stream_ = nullptr;  // owned by file_
  vfw::bitmap_info_header input_;
  // The same rows top row first; kept only when the compressor takes them in that order.
  std::optional<vfw::bitmap_info_header> input_top_down_;
  vfw::video_format output_;
  std::vector<std::byte> buffer_;
  bool begun_ = false;
  img::image<img::bgra> previous_32_;
  img::image<img::bgr> previous_24_;
  // The bottom-up copies that frames are compressed from, kept so that their buffers are reused.
  img::image<img::bgra> copy_32_;
  img::image<img::bgr> copy_24_;
};
