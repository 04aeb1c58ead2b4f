#pragma once
// The chain of frame writers a rendering hands its frames to.
#include <memory>

#include "app/render/render_target.h"
#include "image/frame_writer.h"

class Tarnwick;

// Null when the target is an AVI file and no compressor is chosen: the user has been told
// where to choose one. Raises when a writer cannot be made (a folder that is not there, a
// compressor that refuses the format).
std::unique_ptr<ImageWriter> BuildRenderWriters(Tarnwick& application, const RenderTarget& target);
