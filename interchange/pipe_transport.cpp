#include "interchange/pipe_transport.h"

#include <cerrno>

#include "core/exception.h"
#include "platform/win32/last_error.h"

namespace {

[[noreturn]] void fail(const char* step) { throw xtd::exception(Win32Error(step)); }

std::uint32_t decode_length(const unsigned char (&bytes)[4]) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

}  // namespace

void write_pipe_message(win32::PipeConnection& pipe, const std::string& text) {
  const auto length = static_cast<std::uint32_t>(text.size());
  const unsigned char bytes[4] = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                                  static_cast<unsigned char>(length >> 16),
                                  static_cast<unsigned char>(length >> 24)};
  if (text.size() > kMaxPipeMessageBytes) {
    win32::set_last_error(EMSGSIZE);
    fail("WriteFile (pipe, msg_size)");
  }
  if (!pipe.write_all(bytes, sizeof bytes)) fail("WriteFile (pipe, msg_size)");
  if (length != 0 && !pipe.write_all(text.data(), text.size())) fail("WriteFile (pipe, msg_content)");
}

void read_pipe_message(win32::PipeConnection& pipe, std::string& text) {
  unsigned char bytes[4];
  if (!pipe.read_exact(bytes, sizeof bytes)) fail("ReadFile (pipe, msg_size)");
  const std::uint32_t length = decode_length(bytes);
  if (length > kMaxPipeMessageBytes) {
    win32::set_last_error(EMSGSIZE);
    fail("ReadFile (pipe, msg_size)");
  }
  text.resize(length);
  if (length != 0 && !pipe.read_exact(text.data(), length)) fail("ReadFile (pipe, msg_content)");
}

PipeServer::PipeServer(const std::string& name) : name_(name) {
  if (!listener_.open(name_)) fail("CreateNamedPipe");
}

void PipeServer::Receive(std::string& text) {
  for (;;) {
    Disconnect();
    bool same_process = false;
    if (!listener_.accept(client_, same_process)) fail("ConnectNamedPipe");
    try {
      read_pipe_message(client_, text);
    } catch (...) {
      Disconnect();
      throw;
    }
    if (!text.empty() || same_process) return;
  }
}

void PipeServer::Reply(const std::string& text) {
  win32::PipeConnection client = std::move(client_);
  write_pipe_message(client, text);
  if (!client.drain_until_peer_closes()) fail("FlushFileBuffers (pipe)");
}

void PipeServer::WakeUp() {
  win32::PipeConnection connection = PipeClient(name_).Connect();
  static const unsigned char empty[4] = {};
  (void)connection.write_all(empty, sizeof empty);
}

win32::PipeConnection PipeClient::Connect() {
  win32::PipeConnection connection;
  if (!win32::connect_pipe(name_, connection)) {
    fail(win32::last_error() == EACCES ? "CreateFile (pipe)" : "WaitNamedPipe");
  }
  return connection;
}

void PipeClient::Transact(const std::string& request, std::string& reply) {
  win32::PipeConnection connection = Connect();
  write_pipe_message(connection, request);
  read_pipe_message(connection, reply);
}

bool PipeClient::ServerExists() { return win32::pipe_server_exists(name_); }
