#include "platform/win32/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <system_error>
#include <vector>

#include "platform/files/replacing_file.h"

namespace win32 {

int replace_file(const std::string& path, std::string_view contents) {
  try {
    files::replace_file(path, [contents](std::ostream& out) { out.write(contents.data(), static_cast<std::streamsize>(contents.size())); });
    return 0;
  } catch (const std::system_error& failure) {
    return failure.code().category() == std::system_category() ? failure.code().value() : EIO;
  }
}

int read_whole_file(const std::string& path, std::string& contents) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  contents.clear();
  std::vector<char> buffer(1 << 16);
  int error = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    contents.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  return error;
}

}  // namespace win32
