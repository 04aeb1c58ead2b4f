// The transport's failures: the system's text for the last error, and the step that failed.
#pragma once

#include "interchange/pipe_frame_reader.h"

[[noreturn]] void fail_pipe_step(const char* step);
// A frame that could not be read whole, with its own error.
[[noreturn]] void fail_pipe_read(const PipeFrameReader& reader);
