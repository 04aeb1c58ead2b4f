#include "platform/win32/last_error.h"

#include <cerrno>
#include <cstring>

namespace win32 {

int last_error() { return errno; }

void set_last_error(int code) { errno = code; }

std::optional<std::string> system_message(int code) {
  char buffer[256];
  // The GNU strerror_r returns the text, which need not be the buffer.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  if (text == nullptr || *text == '\0' || std::strncmp(text, "Unknown error", 13) == 0) {
    return std::nullopt;
  }
  return std::string(text) + "\n";
}

}  // namespace win32
