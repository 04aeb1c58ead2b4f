// The transport's failures: the system's text for the last error, and the step that failed.
#pragma once

#include "core/exception.h"
#include "interchange/pipe_frame_reader.h"

// A failure of one client's exchange (it left, sent too little or too much, or took too long):
// its connection has ended, and the server's listener serves the next client.
class PipeClientFailure : public xtd::exception {
 public:
  using xtd::exception::exception;
};

[[noreturn]] void fail_pipe_step(const char* step);
// The same failure, raised as one client's.
[[noreturn]] void fail_client_step(const char* step);
// A frame that could not be read whole, with its own error.
[[noreturn]] void fail_pipe_read(const PipeFrameReader& reader);
