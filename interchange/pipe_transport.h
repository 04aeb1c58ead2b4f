// One message frame over a named pipe: a 32-bit little-endian length, then that many bytes.
// A connection carries one request and one reply. Every failure raises an xtd::exception whose
// text names the failed step ("ReadFile (pipe, msg_size)", "WaitNamedPipe", ...).
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/named_pipe.h"

// A peer may not make us allocate more than this for one message.
inline constexpr std::uint32_t kMaxPipeMessageBytes = 64u << 20;

void write_pipe_message(win32::PipeConnection& pipe, const std::string& text);
void read_pipe_message(win32::PipeConnection& pipe, std::string& text);

class PipeServer {
 public:
  explicit PipeServer(const std::string& name);

  // Waits for a client and reads its request; the text is empty for the empty message. An empty
  // message from another process is no wake-up: it is dropped and the wait goes on.
  void Receive(std::string& text);
  // Sends the reply, waits until the client has read it, and ends the connection. The
  // connection ends on failure too, so the next client is served.
  void Reply(const std::string& text);
  // Ends the connection without a reply, as after a request that could not be understood: the
  // client learns at once, and the next client is served.
  void Disconnect() { client_.close(); }
  // Sends the empty message to this server's own pipe, so that a blocked Receive returns.
  void WakeUp();

 private:
  std::string name_;
  win32::PipeListener listener_;
  win32::PipeConnection client_;
};

class PipeClient {
 public:
  explicit PipeClient(const std::string& name) : name_(name) {}

  win32::PipeConnection Connect();
  // One request, one reply, over a connection of its own. A server that keeps the reply back
  // longer than the pipe time-out makes it fail rather than hang.
  void Transact(const std::string& request, std::string& reply);
  bool ServerExists();

 private:
  std::string name_;
};
