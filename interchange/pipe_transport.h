// One message frame over a named pipe: a 32-bit little-endian length, then that many bytes.
// A connection carries one request and one reply. Every failure raises an xtd::exception whose
// text names the failed step ("ReadFile (pipe, msg_size)", "WaitNamedPipe", ...).
//
// Each message has one deadline (pipe_message_time): a reader waits the pipe time-out for its
// first byte and then as long as a message of its size takes; past that the connection fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interchange/pipe_frame_reader.h"
#include "platform/win32/named_pipe.h"

void write_pipe_message(win32::PipeConnection& pipe, const std::string& text);
void read_pipe_message(win32::PipeConnection& pipe, std::string& text);

class PipeServer {
 public:
  explicit PipeServer(const std::string& name);

  // Waits for a client and reads its request; the text is empty for the empty message. An empty
  // message from another process is no wake-up: it is dropped and the wait goes on. Clients are
  // read side by side, so that one that is slow or silent delays no other; one whose request
  // fails (cut short, too long, past its deadline) is dropped and raises its failure as a
  // PipeClientFailure. Any other failure is the listener's own.
  void Receive(std::string& text);
  // Sends the reply and ends the connection: the client reads the reply and then the end of
  // the stream. The server closes the connection in a later Receive, once the client has read
  // to its end, or when the reply's deadline has passed. The connection ends on failure too,
  // raised as a PipeClientFailure, so the next client is served.
  void Reply(const std::string& text);
  // Sends the empty message to this server's own pipe, so that a blocked Receive returns.
  void WakeUp();
  // Makes a Receive that waits, and every later one, fail: the way out when WakeUp cannot reach
  // the pipe. Safe from another thread.
  void ShutDown() { listener_.shut_down(); }

 private:
  // A client whose request is still arriving.
  struct Pending {
    win32::PipeConnection connection;
    bool same_process = false;
    PipeFrameReader request;
  };
  // A replied client that has yet to read to the end.
  struct Closing {
    win32::PipeConnection connection;
    win32::PipeClock::time_point deadline;
  };

  // Ends a connection left without a reply: the client learns at once.
  void Disconnect() { client_.close(); }
  void WaitForClients(bool& client_waiting, std::vector<bool>& ready);
  bool AcceptClient();
  void CloseFinishedReplies();
  bool TakeRequest(const std::vector<bool>& ready, std::string& text);

  std::string name_;
  win32::PipeListener listener_;
  win32::PipeConnection client_;
  std::vector<Pending> pending_;
  std::vector<Closing> closing_;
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
