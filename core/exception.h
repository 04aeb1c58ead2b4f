#pragma once
// The program's general exception and the uniform text of a failed system call.
#include <exception>
#include <string>

namespace xtd {

// An exception whose what() is the whole message shown to the user.
class exception : public std::exception {
 public:
  explicit exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace xtd

// Composes "System error", ": " and the system's text for the error when it has one, then
// "\nas a result of " and the operation name. Raisers throw an xtd::exception copied from it:
// handlers catch xtd::exception, never Win32Error.
class Win32Error : public xtd::exception {
 public:
  // Reads the calling thread's last error: construct it right after the failing call.
  explicit Win32Error(const std::string& operation);
  // For calls that return their error code instead of leaving it as the last error.
  Win32Error(const std::string& operation, long code);
};
