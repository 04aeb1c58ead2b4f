#include "platform/win32/named_pipe.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace win32 {
namespace {

constexpr int kBacklog = 16;

// close() that keeps the errno of the failure being reported.
void close_keeping_errno(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

bool folder_is_private(const std::string& folder) {
  struct stat st{};
  if (::lstat(folder.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    errno = EACCES;
    return false;
  }
  return true;
}

std::string lock_path(const std::string& socket_path) { return socket_path + ".lock"; }

bool fill_address(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool peer_credentials(int fd, ucred& credentials) {
  socklen_t size = sizeof credentials;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0;
}

// The poll() time-out that ends at `deadline`, rounded up so that the wait never ends early;
// -1 waits without limit.
int poll_timeout(PipeClock::time_point deadline) {
  if (deadline == PipeClock::time_point::max()) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - PipeClock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

// Waits for `events` on the descriptors until the deadline; the count of those ready, 0 at the
// deadline, -1 on failure.
int poll_until(pollfd* fds, std::size_t count, PipeClock::time_point deadline) {
  for (;;) {
    const int ready = ::poll(fds, count, poll_timeout(deadline));
    if (ready >= 0 || errno != EINTR) return ready;
  }
}

bool wait_for(int fd, short events, PipeClock::time_point deadline) {
  pollfd one{fd, events, 0};
  const int ready = poll_until(&one, 1, deadline);
  if (ready == 0) errno = ETIMEDOUT;
  return ready > 0;
}

bool would_block() { return errno == EAGAIN || errno == EWOULDBLOCK; }

// The last folder that passed the check, with the name it was checked under.
struct checked_folder {
  std::mutex lock;
  std::string folder;
};

}  // namespace

std::chrono::milliseconds pipe_io_timeout() {
  constexpr std::chrono::milliseconds fallback{5000};
  const char* setting = std::getenv("TW_PIPE_TIMEOUT_MS");
  if (setting == nullptr) return fallback;
  // Parsed without touching errno, which holds the failure that callers are about to report.
  const std::string_view text(setting);
  int milliseconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
  if (error != std::errc() || end != text.data() + text.size() || milliseconds < 1) return fallback;
  return std::chrono::milliseconds(milliseconds);
}

std::string pipe_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = (runtime != nullptr && *runtime != '\0')
                                 ? std::string(runtime) + "/tarnwick"
                                 : "/tmp/tarnwick-" + std::to_string(::geteuid());
  static checked_folder checked;
  const std::lock_guard hold(checked.lock);
  if (checked.folder == folder) return folder;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  if (!folder_is_private(folder)) return {};
  checked.folder = folder;
  return folder;
}

std::string pipe_socket_path(const std::string& pipe_name) {
  const auto cut = pipe_name.find_last_of("\\/");
  const std::string leaf = cut == std::string::npos ? pipe_name : pipe_name.substr(cut + 1);
  if (leaf.empty() || leaf == "." || leaf == "..") {
    errno = EINVAL;
    return {};
  }
  const std::string folder = pipe_folder();
  return folder.empty() ? folder : folder + "/" + leaf;
}

PipeConnection::PipeConnection(PipeConnection&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

PipeConnection& PipeConnection::operator=(PipeConnection&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

PipeConnection::~PipeConnection() { close(); }

void PipeConnection::close() {
  if (fd_ >= 0) close_keeping_errno(fd_);
  fd_ = -1;
}

bool PipeConnection::read_available(std::span<const PipeRoom> pieces, std::size_t& got) {
  iovec vectors[4];
  std::size_t count = 0;
  std::size_t room = 0;
  for (const PipeRoom& piece : pieces) {
    if (piece.size > 0 && count < std::size(vectors)) vectors[count++] = {piece.data, piece.size};
    room += piece.size;
  }
  got = 0;
  msghdr message{};
  message.msg_iov = vectors;
  message.msg_iovlen = count;
  for (;;) {
    const ssize_t n = ::recvmsg(fd_, &message, MSG_DONTWAIT);
    if (n > 0) {
      got = static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0 && room > 0) {
      errno = EPIPE;
      return false;
    }
    if (n == 0 || would_block()) return true;
    if (errno != EINTR) return false;
  }
}

bool PipeConnection::read_available(void* data, std::size_t size, std::size_t& got) {
  const PipeRoom piece{data, size};
  return read_available({&piece, 1}, got);
}

bool PipeConnection::wait_readable(PipeClock::time_point deadline) { return wait_for(fd_, POLLIN, deadline); }

bool PipeConnection::read_exact(void* data, std::size_t size, PipeClock::time_point deadline) {
  auto* at = static_cast<char*>(data);
  while (size > 0) {
    std::size_t got = 0;
    if (!read_available(at, size, got)) return false;
    if (got == 0 && !wait_readable(deadline)) return false;
    at += got;
    size -= got;
  }
  return true;
}

bool PipeConnection::write_all(std::span<const PipeBytes> pieces, PipeClock::time_point deadline, std::size_t& sent) {
  iovec vectors[4];
  std::size_t count = 0;
  for (const PipeBytes& piece : pieces) {
    if (piece.size > 0 && count < std::size(vectors)) vectors[count++] = {const_cast<void*>(piece.data), piece.size};
  }
  sent = 0;
  for (iovec* at = vectors; count > 0;) {
    msghdr message{};
    message.msg_iov = at;
    message.msg_iovlen = count;
    const ssize_t n = ::sendmsg(fd_, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && would_block()) {
      if (!wait_for(fd_, POLLOUT, deadline)) return false;
      continue;
    }
    if (n < 0) return false;
    sent += static_cast<std::size_t>(n);
    // Steps over what went out: whole pieces, then into the piece that was cut.
    for (std::size_t left = static_cast<std::size_t>(n); left > 0;) {
      const std::size_t step = std::min(left, at->iov_len);
      at->iov_base = static_cast<char*>(at->iov_base) + step;
      at->iov_len -= step;
      left -= step;
      if (at->iov_len == 0) ++at, --count;
    }
  }
  return true;
}

bool PipeConnection::write_all(const void* data, std::size_t size, PipeClock::time_point deadline) {
  const PipeBytes piece{data, size};
  std::size_t sent = 0;
  return write_all({&piece, 1}, deadline, sent);
}

bool PipeConnection::end_writing() { return ::shutdown(fd_, SHUT_WR) == 0; }

PipeListener::PipeListener(PipeListener&& other) noexcept
    : socket_fd_(other.socket_fd_), lock_fd_(other.lock_fd_), shut_down_(other.shut_down_.load()) {
  other.socket_fd_ = other.lock_fd_ = -1;
}

PipeListener& PipeListener::operator=(PipeListener&& other) noexcept {
  if (this != &other) {
    close();
    socket_fd_ = other.socket_fd_;
    lock_fd_ = other.lock_fd_;
    shut_down_ = other.shut_down_.load();
    other.socket_fd_ = other.lock_fd_ = -1;
  }
  return *this;
}

PipeListener::~PipeListener() { close(); }

void PipeListener::close() {
  if (socket_fd_ >= 0) close_keeping_errno(socket_fd_);
  if (lock_fd_ >= 0) close_keeping_errno(lock_fd_);
  socket_fd_ = lock_fd_ = -1;
}

bool PipeListener::open(const std::string& pipe_name) {
  close();
  const std::string path = pipe_socket_path(pipe_name);
  sockaddr_un address;
  if (path.empty() || !fill_address(path, address)) return false;

  lock_fd_ = ::open(lock_path(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_fd_ < 0) return false;
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) errno = EADDRINUSE;
    close();
    return false;
  }
  // We hold the name: whatever socket file is there was left by a server that died.
  ::unlink(path.c_str());
  socket_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket_fd_ < 0 ||
      ::bind(socket_fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket_fd_, kBacklog) != 0) {
    close();
    return false;
  }
  return true;
}

bool PipeListener::accept_waiting(PipeConnection& client, bool& same_process) {
  if (shut_down_) {
    errno = EINVAL;
    return false;
  }
  for (;;) {
    const int fd = ::accept4(socket_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0 && errno == EINTR) continue;
    if (fd < 0) return false;
    ucred peer{};
    if (!peer_credentials(fd, peer) || peer.uid != ::geteuid()) {
      ::close(fd);  // another user's process is not served, and is not our failure
      continue;
    }
    same_process = peer.pid == ::getpid();
    client = PipeConnection(fd);
    return true;
  }
}

bool PipeListener::accept(PipeConnection& client, bool& same_process) {
  while (!accept_waiting(client, same_process)) {
    if (!would_block() || !wait_for(socket_fd_, POLLIN, PipeClock::time_point::max())) return false;
  }
  return true;
}

bool wait_for_pipes(const PipeListener* listener, std::span<const PipeConnection* const> connections,
                    PipeClock::time_point deadline, bool& client_waiting, std::vector<bool>& ready) {
  std::vector<pollfd> fds;
  fds.reserve(connections.size() + 1);
  for (const PipeConnection* connection : connections) fds.push_back({connection->fd_, POLLIN, 0});
  if (listener != nullptr) fds.push_back({listener->socket_fd_, POLLIN, 0});
  if (poll_until(fds.data(), fds.size(), deadline) < 0) return false;
  ready.assign(connections.size(), false);
  for (std::size_t i = 0; i < connections.size(); ++i) ready[i] = fds[i].revents != 0;
  client_waiting = listener != nullptr && fds.back().revents != 0;
  return true;
}

void PipeListener::shut_down() {
  // The flag first: the shutdown wakes the waits, which then find it.
  shut_down_ = true;
  if (socket_fd_ >= 0) ::shutdown(socket_fd_, SHUT_RDWR);
}

bool pipe_server_exists(const std::string& pipe_name) {
  const std::string path = pipe_socket_path(pipe_name);
  if (path.empty()) return false;
  const int fd = ::open(lock_path(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);  // closing drops the shared lock we may have taken
  return held;
}

bool connect_pipe(const std::string& pipe_name, PipeConnection& connection) {
  const std::string path = pipe_socket_path(pipe_name);
  sockaddr_un address;
  if (path.empty() || !fill_address(path, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  int result;
  do {
    result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  ucred peer{};
  if (result != 0 || !peer_credentials(fd, peer)) {
    close_keeping_errno(fd);
    return false;
  }
  if (peer.uid != ::geteuid()) {
    ::close(fd);
    errno = EACCES;
    return false;
  }
  connection = PipeConnection(fd);
  return true;
}

}  // namespace win32
