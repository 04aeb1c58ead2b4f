// Named pipes of the program ("\\.\pipe\TWApp", "\\.\pipe\TWPlugin") as Unix-domain stream
// sockets in a folder that only the current user can enter.
//
// A name maps to <folder>/<last component>, with a lock file beside it that its server holds
// for its whole life: a second server of the same name is refused, a socket left by a dead
// server is replaced, and a probe can tell whether a server is there without connecting.
// Both ends check that the peer runs as the same user. Every call that fails returns false
// (or an invalid connection) with the reason in errno, the last error of this platform layer.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace win32 {

using PipeClock = std::chrono::steady_clock;

// How long a connected peer may keep us waiting for a message to begin, and then for a message
// of a few kilobytes to be whole: 5 s, or the milliseconds that the environment variable
// TW_PIPE_TIMEOUT_MS gives (a whole number from 1 on; anything else is ignored), so that tests
// of peers that never answer need not wait out the 5 s.
std::chrono::milliseconds pipe_io_timeout();

// The folder of the sockets: $XDG_RUNTIME_DIR/tarnwick, else /tmp/tarnwick-<uid>. Created with
// mode 0700 when missing; refused (EACCES) when it exists and is not a folder of ours that only
// we may enter. Empty with errno set on failure. A folder that passed is not checked again by
// this process.
std::string pipe_folder();

// The socket path for a pipe name; empty (EINVAL) for a name with no usable last component.
std::string pipe_socket_path(const std::string& pipe_name);

// Bytes to send, one piece of a message written in one go.
struct PipeBytes {
  const void* data = nullptr;
  std::size_t size = 0;
};

// Room to read into, one piece of what one read fills in order.
struct PipeRoom {
  void* data = nullptr;
  std::size_t size = 0;
};

class PipeListener;

// One connected stream, owned: closed when destroyed. Every wait ends at a deadline, after
// which the call fails with ETIMEDOUT.
class PipeConnection {
 public:
  PipeConnection() = default;
  explicit PipeConnection(int fd) : fd_(fd) {}
  PipeConnection(PipeConnection&& other) noexcept;
  PipeConnection& operator=(PipeConnection&& other) noexcept;
  PipeConnection(const PipeConnection&) = delete;
  PipeConnection& operator=(const PipeConnection&) = delete;
  ~PipeConnection();

  bool valid() const { return fd_ >= 0; }

  // The whole count or failure: a stream may deliver a message in pieces, so both loop.
  // End of stream before the count is a failure with EPIPE. `sent` counts what went out.
  [[nodiscard]] bool read_exact(void* data, std::size_t size, PipeClock::time_point deadline = PipeClock::now() + pipe_io_timeout());
  [[nodiscard]] bool write_all(std::span<const PipeBytes> pieces, PipeClock::time_point deadline, std::size_t& sent);
  [[nodiscard]] bool write_all(const void* data, std::size_t size, PipeClock::time_point deadline = PipeClock::now() + pipe_io_timeout());

  // What has arrived, up to `size` bytes, without waiting: `got` is 0 when nothing has yet.
  // False at the end of the stream (EPIPE) and on failure. The pieces are filled in order.
  [[nodiscard]] bool read_available(std::span<const PipeRoom> pieces, std::size_t& got);
  [[nodiscard]] bool read_available(void* data, std::size_t size, std::size_t& got);
  // Until there is something to read: bytes, or the end of the stream.
  [[nodiscard]] bool wait_readable(PipeClock::time_point deadline);

  // Stops writing: the peer reads what was written, then the end of the stream.
  [[nodiscard]] bool end_writing();

  void close();

 private:
  friend bool wait_for_pipes(const PipeListener*, std::span<const PipeConnection* const>, PipeClock::time_point,
                             bool&, std::vector<bool>&);
  int fd_ = -1;
};

// The server end of one pipe name.
class PipeListener {
 public:
  PipeListener() = default;
  PipeListener(PipeListener&& other) noexcept;
  PipeListener& operator=(PipeListener&& other) noexcept;
  PipeListener(const PipeListener&) = delete;
  PipeListener& operator=(const PipeListener&) = delete;
  ~PipeListener();

  // Takes the name; fails with EADDRINUSE when another server holds it.
  [[nodiscard]] bool open(const std::string& pipe_name);
  bool is_open() const { return socket_fd_ >= 0; }

  // Waits without time-out for the next client that runs as our user (others are closed and
  // not reported). `same_process` tells whether the client is this very process.
  [[nodiscard]] bool accept(PipeConnection& client, bool& same_process);
  // The same without waiting: fails with EAGAIN when no client of ours is there.
  [[nodiscard]] bool accept_waiting(PipeConnection& client, bool& same_process);
  // Wakes every wait for a client, and makes every accept from now on fail with EINVAL. Safe
  // from another thread while one waits.
  void shut_down();

 private:
  friend bool wait_for_pipes(const PipeListener*, std::span<const PipeConnection* const>, PipeClock::time_point,
                             bool&, std::vector<bool>&);
  void close();
  int socket_fd_ = -1;
  int lock_fd_ = -1;
  std::atomic<bool> shut_down_{false};
};

// Waits until the listener, when there is one, has a client waiting, or one of the connections
// has something to read, or the deadline passes (PipeClock::time_point::max() waits without
// limit). `client_waiting` and `ready` (one flag for each connection) say which; all are clear
// at the deadline. False, with errno, when the wait itself fails.
[[nodiscard]] bool wait_for_pipes(const PipeListener* listener, std::span<const PipeConnection* const> connections,
                                  PipeClock::time_point deadline, bool& client_waiting, std::vector<bool>& ready);

// Whether a server holds the name now. Connects to nothing, so the server sees nothing.
bool pipe_server_exists(const std::string& pipe_name);

// Client end of a new connection. Fails with ENOENT or ECONNREFUSED when nobody serves the
// name, and with EACCES when the server runs as another user.
[[nodiscard]] bool connect_pipe(const std::string& pipe_name, PipeConnection& connection);

}  // namespace win32
