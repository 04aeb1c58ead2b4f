#include "interchange/pipe_frame_reader.h"

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::size_t kFirstRead = 4096;

std::uint32_t decode_length(const unsigned char (&bytes)[4]) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

}  // namespace

win32::PipeClock::duration pipe_message_time(std::uint64_t bytes) {
  return win32::pipe_io_timeout() + std::chrono::microseconds(bytes * 10'000 / (1u << 20));
}

PipeFrameReader::progress PipeFrameReader::abandon(int error) {
  failure_ = error;
  return progress::failed;
}

const char* PipeFrameReader::failed_step() const {
  return length_bytes_ < sizeof length_ ? "ReadFile (pipe, msg_size)" : "ReadFile (pipe, msg_content)";
}

// The length and, for a small message, its whole text come in one read: the text goes
// straight into text_, sized for the first read until the length is known.
PipeFrameReader::progress PipeFrameReader::take_length(win32::PipeConnection& pipe) {
  text_.resize(kFirstRead);
  const win32::PipeRoom pieces[] = {{length_ + length_bytes_, sizeof length_ - length_bytes_}, {text_.data(), text_.size()}};
  std::size_t got = 0;
  if (!pipe.read_available(pieces, got)) return abandon(errno);
  if (got == 0) return progress::waiting;
  if (length_bytes_ == 0) deadline_ = win32::PipeClock::now() + pipe_message_time(0);
  const std::size_t into_length = std::min(got, sizeof length_ - length_bytes_);
  length_bytes_ += into_length;
  text_bytes_ = got - into_length;
  return length_bytes_ < sizeof length_ ? progress::waiting : length_known();
}

// The text's room grows with what arrives, never past twice that: a peer that announces a long
// message and sends little of it costs little.
PipeFrameReader::progress PipeFrameReader::length_known() {
  const std::uint32_t length = decode_length(length_);
  if (length > kMaxPipeMessageBytes) {
    length_bytes_ = 0;  // the length is what failed
    return abandon(EMSGSIZE);
  }
  deadline_ += pipe_message_time(length) - pipe_message_time(0);
  text_length_ = length;
  text_bytes_ = std::min<std::size_t>(text_bytes_, length);
  text_.resize(std::min<std::size_t>(text_.size(), length));
  return text_bytes_ == length ? progress::complete : progress::waiting;
}

PipeFrameReader::progress PipeFrameReader::take(win32::PipeConnection& pipe) {
  if (length_bytes_ < sizeof length_) {
    const progress length = take_length(pipe);
    if (length != progress::waiting || length_bytes_ < sizeof length_) return length;
  }
  if (text_bytes_ == text_.size()) text_.resize(std::min<std::size_t>(text_length_, 2 * text_.size()));
  std::size_t got = 0;
  if (!pipe.read_available(text_.data() + text_bytes_, text_.size() - text_bytes_, got)) return abandon(errno);
  text_bytes_ += got;
  return text_bytes_ == text_length_ ? progress::complete : progress::waiting;
}
