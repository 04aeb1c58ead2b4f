#include "platform/files/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <ios>
#include <ostream>
#include <streambuf>
#include <system_error>
#include <vector>

#include "platform/files/internal/temporaries.h"

namespace files {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
  throw std::ios_base::failure(what + " \"" + path + "\"", std::error_code(error, std::system_category()));
}

std::string folder_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string read_link(const std::string& path) {
  std::string target(PATH_MAX, '\0');
  const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
  if (n < 0) fail("cannot read the link", path, errno);
  if (static_cast<std::size_t>(n) == target.size()) fail("cannot read the link", path, ENAMETOOLONG);
  target.resize(static_cast<std::size_t>(n));
  return target;
}

// Follows symbolic links until a path that is not one, or does not exist: a dangling link's
// target is where the new file goes.
std::string resolve_links(std::string path) {
  constexpr int max_links = 40;  // the kernel's own limit
  for (int followed = 0;; ++followed) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    if (followed == max_links) fail("too many symbolic links at", path, ELOOP);
    const std::string target = read_link(path);
    path = target.front() == '/' ? target : folder_of(path) + "/" + target;
  }
}

// Until commit the temporary of an existing file is readable by its owner alone, so that a
// private file's new content is never open to more readers than the old one was.
int create_temporary(const std::string& target, bool replaces, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    name = temporary_name(target, ::getpid(), counter++);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replaces ? 0600 : 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) fail("cannot create a file beside", target, errno);
  }
}

// The owner can be kept by a privileged process only, the group by members of it; elsewhere the
// new file belongs to whoever saved it, as any new file does.
void keep_owner(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) == 0) return;
  [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// The rename is durable only once the folder's entry is on disk. File systems that cannot sync a
// folder say EINVAL; there is nothing more to do on them.
void sync_folder(const std::string& target) {
  const std::string folder = folder_of(target);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail("cannot sync the folder of", target, errno);
  const int error = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
  ::close(fd);
  if (error != 0) fail("cannot sync the folder of", target, error);
}

int write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

// A stream buffer over a file descriptor that keeps the system's error of a failed write, which
// a file stream would turn into a bare stream failure. The disk's writing of what was written
// starts every few megabytes, while the rest is still being made: the sync before the rename
// then waits for the last part only, where a large document's text would otherwise all be
// written out then.
class descriptor_output : public std::streambuf {
 public:
  explicit descriptor_output(int fd) : fd_(fd), buffer_(1 << 16) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  [[nodiscard]] int error() const { return error_; }

 protected:
  // A piece as large as the buffer goes to the file as it is, without a copy.
  std::streamsize xsputn(const char_type* data, std::streamsize size) override {
    if (size < static_cast<std::streamsize>(buffer_.size())) return std::streambuf::xsputn(data, size);
    if (!drain()) return 0;
    if (!put_out(data, static_cast<std::size_t>(size))) return 0;
    return size;
  }
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return drain() ? 0 : -1; }

 private:
  bool drain() {
    put_out(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
  }

  bool put_out(const char* data, std::size_t size) {
    if (error_ == 0) error_ = write_all(fd_, data, size);
    if (error_ != 0) return false;
    written_ += static_cast<off_t>(size);
    if (written_ - started_ >= kWritebackStep) start_writeback();
    return true;
  }

  // Only a hint: a file that cannot take it (a pipe, a device) is written all the same, and the
  // sync reports any failure of the disk.
  void start_writeback() {
    ::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
    started_ = written_;
  }

  static constexpr off_t kWritebackStep = off_t{8} << 20;
  int fd_;
  std::vector<char> buffer_;
  int error_ = 0;
  off_t written_ = 0;
  off_t started_ = 0;  // the writing of everything before it has been started
};

void write_through(const std::string& path, const std::function<void(std::ostream&)>& produce) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) fail("cannot write", path, errno);
  descriptor_output buffer(fd);
  std::ostream out(&buffer);
  out.exceptions(std::ios_base::badbit | std::ios_base::failbit);
  try {
    produce(out);
    out.flush();
  } catch (const std::ios_base::failure&) {
    ::close(fd);
    if (buffer.error() != 0) fail("cannot write", path, buffer.error());
    throw;
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) fail("cannot write", path, errno);
}

}  // namespace

replacing_file::replacing_file(const std::string& target) : target_(resolve_links(target)) {
  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) fail("cannot write", target_, errno);
  if (exists && !S_ISREG(old.st_mode)) return;
  descriptor_ = create_temporary(target_, exists, temporary_);
  if (!exists) return;
  keep_owner(descriptor_, old);
  kept_mode_ = old.st_mode & 07777;
}

replacing_file::~replacing_file() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void replacing_file::commit() {
  if (temporary_.empty()) return;
  if (kept_mode_ && ::fchmod(descriptor_, *kept_mode_) != 0) fail("cannot set the permissions of", temporary_, errno);
  if (::fsync(descriptor_) != 0) fail("cannot sync", temporary_, errno);
  const int closed = ::close(descriptor_);
  descriptor_ = -1;
  if (closed != 0) fail("cannot write", temporary_, errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail("cannot replace", target_, errno);
  temporary_.clear();
  sync_folder(target_);
}

void replace_file(const std::string& path, const std::function<void(std::ostream&)>& produce) {
  replacing_file target(path);
  if (target.write_path() != target.target_path()) remove_stale_temporaries(target.target_path());
  write_through(target.write_path(), produce);
  target.commit();
}

}  // namespace files
