#pragma once
// The values a project stores of its composition beside the frame list, the overlay and the
// segments: what a project file reads and writes as one block.
#include <cstdint>

#include "model/types/enumerations.h"
#include "model/types/frame_size.h"
#include "model/types/pixel_aspect_ratio.h"
#include "model/types/span.h"

struct CompositionSettings {
  std::uint32_t framerate = 50;
  PixelAspectRatio pixelAspect;
  float exportInaccuracy = 0;
  TaskType task = TaskType::MotionTracking;
  ExportModel exportModel = ExportModel::Auto;
  std::int32_t startFrame = 0;
  Span workArea;
  std::int32_t currentFrame = -1;
  std::int32_t shownFrame = -1;
  bool overlaySelected = false;
  std::int32_t activeSegment = -1;
  FrameSize frameSize;
};
