#include "interchange/pipe_transport.h"

#include <cerrno>

#include "interchange/internal/pipe_failure.h"
#include "platform/win32/last_error.h"

void write_pipe_message(win32::PipeConnection& pipe, const std::string& text) {
  if (text.size() > kMaxPipeMessageBytes) {
    win32::set_last_error(EMSGSIZE);
    fail_pipe_step("WriteFile (pipe, msg_size)");
  }
  const auto length = static_cast<std::uint32_t>(text.size());
  const unsigned char bytes[4] = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                                  static_cast<unsigned char>(length >> 16),
                                  static_cast<unsigned char>(length >> 24)};
  // The length and the text go out in one call, so that the reader wakes once for both.
  const win32::PipeBytes pieces[] = {{bytes, sizeof bytes}, {text.data(), text.size()}};
  std::size_t sent = 0;
  if (!pipe.write_all(pieces, win32::PipeClock::now() + pipe_message_time(sizeof bytes + text.size()), sent)) {
    fail_pipe_step(sent < sizeof bytes ? "WriteFile (pipe, msg_size)" : "WriteFile (pipe, msg_content)");
  }
}

void read_pipe_message(win32::PipeConnection& pipe, std::string& text) {
  PipeFrameReader reader(win32::PipeClock::now() + win32::pipe_io_timeout());
  auto progress = PipeFrameReader::progress::waiting;
  while (progress == PipeFrameReader::progress::waiting) {
    progress = pipe.wait_readable(reader.deadline()) ? reader.take(pipe) : reader.abandon(errno);
  }
  if (progress == PipeFrameReader::progress::failed) fail_pipe_read(reader);
  text = std::move(reader.text());
}

win32::PipeConnection PipeClient::Connect() {
  win32::PipeConnection connection;
  if (!win32::connect_pipe(name_, connection)) {
    fail_pipe_step(win32::last_error() == EACCES ? "CreateFile (pipe)" : "WaitNamedPipe");
  }
  return connection;
}

void PipeClient::Transact(const std::string& request, std::string& reply) {
  win32::PipeConnection connection = Connect();
  write_pipe_message(connection, request);
  read_pipe_message(connection, reply);
}

bool PipeClient::ServerExists() { return win32::pipe_server_exists(name_); }
