#pragma once
// The exceptions of image file input and output. A catch of img::io_error catches all three; the
// reader and writer chains rely on that to fall back to their next handler.

#include <cstdint>
#include <exception>
#include <string>

namespace img {

class io_error : public std::exception {
 public:
  explicit io_error(std::string message_text, std::string file = {}, std::string why = {})
      : message(std::move(message_text)), file_name(std::move(file)), reason(std::move(why)) {}

  // message + ": " + file name, and on the next line the reason when one is known; code that
  // opened the file fills file_name on the way out.
  const char* what() const noexcept override;

  std::string message;
  std::string file_name;
  std::string reason;  // the system's or the decoder's words, empty when neither said why
  mutable std::string text;
};

// A file of a kind or mode this codec does not read; `mode` names the reason, `value` the
// offending field.
class unsupported : public io_error {
 public:
  unsupported(std::int32_t mode_number, std::int32_t field_value)
      : io_error("unsupported image file format mode"), mode(mode_number), value(field_value) {}

  std::int32_t mode;
  std::int32_t value;
};

// A file whose content contradicts itself.
class bad : public io_error {
 public:
  bad(std::int32_t mode_number, std::int32_t field_value)
      : io_error("corrupt image file format"), mode(mode_number), value(field_value) {}

  std::int32_t mode;
  std::int32_t value;
};

}  // namespace img
