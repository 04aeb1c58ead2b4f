#pragma once
// ImageWriter: where rendering hands its finished frames, one call per frame in order. The shell
// builds a chain of writers before the first frame, finishes the outermost one after the last
// and then deletes it, which deletes the rest. A writer deleted unfinished, as when a failure
// ends the rendering, keeps nothing it had not completed.

#include "image/image.h"

class ImageWriter {
 public:
  virtual ~ImageWriter() = default;
  // The frame is only read during the call; a writer keeps no reference to it afterwards.
  virtual void Write(const img::image<img::bgra>& frame) = 0;
  // Completes what the frames went to; raises when that fails. Writers that complete each file
  // as they write it have nothing left to do.
  virtual void Finish() {}
};
