#pragma once
// ImageWriter: where rendering hands its finished frames, one call per frame in order. The shell
// builds a chain of writers before the first frame and deletes the outermost one at the end,
// which deletes the rest and finishes their files.

#include "image/image.h"

class ImageWriter {
 public:
  virtual ~ImageWriter() = default;
  // The frame is only read during the call; a writer keeps no reference to it afterwards.
  virtual void Write(const img::image<img::bgra>& frame) = 0;
};
