// One message frame read as its bytes arrive, against one deadline for the whole frame: a peer
// that sends slowly, a byte now and then, cannot keep its reader for longer than a message of
// that size takes. A connection carries one message each way, so bytes that follow the frame
// are nobody's and are dropped.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/named_pipe.h"

// A peer may not make us allocate more than this for one message.
inline constexpr std::uint32_t kMaxPipeMessageBytes = 64u << 20;

// The time a message of `bytes` may take from its first byte: the pipe time-out, and 10 ms for
// each MiB, a rate that any live peer beats many times over.
win32::PipeClock::duration pipe_message_time(std::uint64_t bytes);

class PipeFrameReader {
 public:
  enum class progress { waiting, complete, failed };

  // `start_by`: when the first byte must have come.
  explicit PipeFrameReader(win32::PipeClock::time_point start_by) : deadline_(start_by) {}

  // Takes what has arrived, without waiting.
  progress take(win32::PipeConnection& pipe);
  // Ends the frame as failed with `error`: ETIMEDOUT past the deadline, or a wait's failure.
  progress abandon(int error);

  win32::PipeClock::time_point deadline() const { return deadline_; }
  std::string& text() { return text_; }
  // After a failure: the step that failed, as the transport's errors name it, and the error.
  const char* failed_step() const;
  int failure() const { return failure_; }

 private:
  progress take_length(win32::PipeConnection& pipe);
  progress length_known();

  win32::PipeClock::time_point deadline_;
  unsigned char length_[4] = {};
  std::size_t length_bytes_ = 0;  // of the 4
  std::size_t text_length_ = 0;   // the announced length, once known
  std::size_t text_bytes_ = 0;    // received, of the room that text_.size() gives
  std::string text_;
  int failure_ = 0;
};
