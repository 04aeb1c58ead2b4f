#include "xml/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <fstream>
#include <optional>
#include <system_error>

namespace xml {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
  throw std::ios_base::failure(what + " \"" + path + "\"", std::error_code(error, std::system_category()));
}

std::string folder_of(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string read_link(const std::string& path) {
  std::string target(PATH_MAX, '\0');
  ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
  if (n < 0) fail("cannot read the link", path, errno);
  if (static_cast<std::size_t>(n) == target.size()) fail("cannot read the link", path, ENAMETOOLONG);
  target.resize(static_cast<std::size_t>(n));
  return target;
}

// Follows symbolic links until a path that is not one (or does not exist).
std::string resolve_links(std::string path) {
  constexpr int max_links = 40;  // as the kernel's own limit
  for (int followed = 0;; ++followed) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    if (followed == max_links) fail("too many symbolic links at", path, ELOOP);
    std::string target = read_link(path);
    path = target.front() == '/' ? target : folder_of(path) + "/" + target;
  }
}

void write_stream(const std::string& path, const std::function<void(std::ostream&)>& produce) {
  std::ofstream out;
  out.exceptions(std::ios_base::badbit | std::ios_base::failbit);
  out.open(path, std::ios_base::out | std::ios_base::trunc | std::ios_base::binary);
  produce(out);
  out.close();  // the last flush: a full disk shows here, and throws
}

// Creates a new, empty file beside the target under a name no one else uses.
std::string make_temporary(const std::string& target, std::optional<mode_t> mode) {
  static std::atomic<unsigned> counter{0};
  auto slash = target.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  for (;;) {
    std::string name = folder + "." + base + "." + std::to_string(::getpid()) + "." +
                       std::to_string(counter++) + ".tmp";
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) fail("cannot create a file beside", target, errno);
    int error = mode && ::fchmod(fd, *mode) != 0 ? errno : 0;
    ::close(fd);
    if (error != 0) {
      ::unlink(name.c_str());
      fail("cannot set the permissions of a file beside", target, error);
    }
    return name;
  }
}

void write_replacing(const std::string& target, std::optional<mode_t> mode,
                     const std::function<void(std::ostream&)>& produce) {
  std::string temporary = make_temporary(target, mode);
  try {
    write_stream(temporary, produce);
    if (::rename(temporary.c_str(), target.c_str()) != 0) fail("cannot replace", target, errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
}

}  // namespace

void replace_file(const std::string& path, const std::function<void(std::ostream&)>& produce) {
  std::string target = resolve_links(path);
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) {
    if (errno != ENOENT) fail("cannot write", target, errno);
    write_replacing(target, std::nullopt, produce);
  } else if (S_ISREG(info.st_mode)) {
    write_replacing(target, info.st_mode & 07777, produce);
  } else {
    write_stream(target, produce);
  }
}

}  // namespace xml
