// Named pipes of the program ("\\.\pipe\TWApp", "\\.\pipe\TWPlugin") as Unix-domain stream
// sockets in a folder that only the current user can enter.
//
// A name maps to <folder>/<last component>, with a lock file beside it that its server holds
// for its whole life: a second server of the same name is refused, a socket left by a dead
// server is replaced, and a probe can tell whether a server is there without connecting.
// Both ends check that the peer runs as the same user. Every call that fails returns false
// (or an invalid connection) with the reason in errno, the last error of this platform layer.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace win32 {

// How long a connected peer may keep a read or a write waiting before it fails with ETIMEDOUT.
inline constexpr std::chrono::milliseconds kPipeIoTimeout{5000};

// The folder of the sockets: $XDG_RUNTIME_DIR/tarnwick, else /tmp/tarnwick-<uid>. Created with
// mode 0700 when missing; refused (EACCES) when it exists and is not a folder of ours that only
// we may enter. Empty with errno set on failure.
std::string pipe_folder();

// The socket path for a pipe name; empty (EINVAL) for a name with no usable last component.
std::string pipe_socket_path(const std::string& pipe_name);

// One connected stream, owned: closed when destroyed.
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
  // End of stream before the count is a failure with EPIPE.
  [[nodiscard]] bool read_exact(void* data, std::size_t size);
  [[nodiscard]] bool write_all(const void* data, std::size_t size);

  // Server side of the end of an exchange: stops writing and waits until the peer has read
  // everything and closed its end, as flushing a pipe waits for its reader.
  [[nodiscard]] bool drain_until_peer_closes();

  void close();

 private:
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

 private:
  void close();
  int socket_fd_ = -1;
  int lock_fd_ = -1;
};

// Whether a server holds the name now. Connects to nothing, so the server sees nothing.
bool pipe_server_exists(const std::string& pipe_name);

// Client end of a new connection. Fails with ENOENT or ECONNREFUSED when nobody serves the
// name, and with EACCES when the server runs as another user.
[[nodiscard]] bool connect_pipe(const std::string& pipe_name, PipeConnection& connection);

}  // namespace win32
