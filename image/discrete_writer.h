#pragma once
// DiscreteWriter: writes every rendered frame as an image file of its own, named after the source
// frame it was composed from (its base name, in the output folder, with the output extension),
// in any format of the writer chain.

#include <cstdint>
#include <string>
#include <vector>

#include "image/frame_writer.h"

class DiscreteWriter : public ImageWriter {
 public:
  // `frames` is the composition's list of the underlay's frame files, which must outlive the
  // writer; `first_frame` is the index of the source of the first frame to be written. Refuses,
  // before anything is written, an output folder and extension that would name a file over one
  // of the source frames.
  DiscreteWriter(const std::string& drive, const std::string& directory, const std::string& extension,
                 std::uint32_t alpha, const std::vector<std::string>& frames, std::int32_t first_frame);

  void Write(const img::image<img::bgra>& frame) override;

 private:
  std::string output_path(const std::string& source) const;

  std::string drive;
  std::string directory;
  std::string extension;  // also the format name given to the writer chain
  std::uint32_t alpha;    // the low byte is the alpha flag
  const std::vector<std::string>* frames;
  std::int32_t frame_index;
};
