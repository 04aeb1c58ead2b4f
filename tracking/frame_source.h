// Where the tracker's frames come from. The engine never opens files itself: the application
// hands it the image cache, tests and the bench hand it frames built in memory.
#pragma once

#include <memory>
#include <string>

#include "image/image.h"

class FrameSource {
 public:
  virtual ~FrameSource() = default;
  // The name the logs and the discrepancy table give the frame.
  virtual std::string FileName(int frame) const = 0;
  // The frame's pixels, held for as long as the caller keeps the pointer. Throws when the
  // frame cannot be loaded.
  virtual std::shared_ptr<const img::image<img::bgra>> Load(int frame) = 0;
  // A hint that the frame will be loaded soon.
  virtual void Prefetch(int /*frame*/) {}
};
