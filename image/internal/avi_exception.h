#pragma once
// The one failure type of AVI writing: a fixed text, and on the lines below it what is known of
// the failure (the file, the system's reason), both returned by what().

#include <exception>
#include <string>

namespace img::avi {

class exception : public std::exception {
 public:
  explicit exception(const char* fixed_text) noexcept : text(fixed_text) {}
  exception(const char* fixed_text, const std::string& details) : text(fixed_text), message_(fixed_text) {
    message_ += '\n';
    message_ += details;
  }
  const char* what() const noexcept override { return message_.empty() ? text : message_.c_str(); }

  const char* text;

 private:
  std::string message_;
};

}  // namespace img::avi
