#include "platform/win32/named_pipe.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

bool set_io_timeout(int fd) {
  const auto ms = kPipeIoTimeout.count();
  timeval tv{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
  return ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0 &&
         ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) == 0;
}

bool peer_credentials(int fd, ucred& credentials) {
  socklen_t size = sizeof credentials;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0;
}

// A socket time-out shows as EAGAIN; the caller's text should say what happened.
int io_errno() { return (errno == EAGAIN || errno == EWOULDBLOCK) ? ETIMEDOUT : errno; }

}  // namespace

std::string pipe_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = (runtime != nullptr && *runtime != '\0')
                                 ? std::string(runtime) + "/tarnwick"
                                 : "/tmp/tarnwick-" + std::to_string(::geteuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  if (!folder_is_private(folder)) return {};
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

bool PipeConnection::read_exact(void* data, std::size_t size) {
  auto* at = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = ::recv(fd_, at, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      errno = io_errno();
      return false;
    }
    if (got == 0) {
      errno = EPIPE;
      return false;
    }
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool PipeConnection::write_all(const void* data, std::size_t size) {
  const auto* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t sent = ::send(fd_, at, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) {
      errno = io_errno();
      return false;
    }
    at += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool PipeConnection::drain_until_peer_closes() {
  if (::shutdown(fd_, SHUT_WR) != 0) return false;
  char sink[256];
  for (;;) {
    const ssize_t got = ::recv(fd_, sink, sizeof sink, 0);
    if (got == 0) return true;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      errno = io_errno();
      return false;
    }
  }
}

PipeListener::PipeListener(PipeListener&& other) noexcept
    : socket_fd_(other.socket_fd_), lock_fd_(other.lock_fd_) {
  other.socket_fd_ = other.lock_fd_ = -1;
}

PipeListener& PipeListener::operator=(PipeListener&& other) noexcept {
  if (this != &other) {
    close();
    socket_fd_ = other.socket_fd_;
    lock_fd_ = other.lock_fd_;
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
  socket_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_fd_ < 0 ||
      ::bind(socket_fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket_fd_, kBacklog) != 0) {
    close();
    return false;
  }
  return true;
}

bool PipeListener::accept(PipeConnection& client, bool& same_process) {
  for (;;) {
    const int fd = ::accept4(socket_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0 && errno == EINTR) continue;
    if (fd < 0) return false;
    ucred peer{};
    if (!peer_credentials(fd, peer) || peer.uid != ::geteuid() || !set_io_timeout(fd)) {
      ::close(fd);  // another user's process is not served, and is not our failure
      continue;
    }
    same_process = peer.pid == ::getpid();
    client = PipeConnection(fd);
    return true;
  }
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
  if (result != 0 || !peer_credentials(fd, peer) || !set_io_timeout(fd)) {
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
