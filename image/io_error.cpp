#include "image/internal/io_error.h"

namespace img {

const char* io_error::what() const noexcept {
  try {
    text = message + ": " + file_name;
    if (!reason.empty()) text += "\n" + reason;
  } catch (...) {
    return message.c_str();  // out of memory: the bare message still says what went wrong
  }
  return text.c_str();
}

}  // namespace img
