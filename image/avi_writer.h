#pragma once
// AviWriter: the frame writer that appends every rendered frame to one AVI file through the
// compressor chosen in the preferences. Finish completes the file; deleting it unfinished
// removes what was written and leaves a file of the same name as it was.

#include <string>

#include "image/avi_file_writer.h"
#include "image/frame_writer.h"

class AviWriter : public ImageWriter {
 public:
  // Creates the file; its errors pass out and leave nothing behind.
  AviWriter(VideoCompressor& compressor, const std::string& file, const AviFrameFormat& format)
      : writer_(compressor, file, format) {}

  void Write(const img::image<img::bgra>& frame) override { writer_.WriteFrame(frame); }
  void Finish() override { writer_.Finish(); }

 private:
  AviFileWriter writer_;
};
