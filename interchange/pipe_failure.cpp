#include "interchange/internal/pipe_failure.h"

#include "platform/win32/last_error.h"

void fail_pipe_step(const char* step) { throw xtd::exception(Win32Error(step)); }

void fail_client_step(const char* step) { throw PipeClientFailure(Win32Error(step).what()); }

void fail_pipe_read(const PipeFrameReader& reader) {
  win32::set_last_error(reader.failure());
  fail_pipe_step(reader.failed_step());
}
