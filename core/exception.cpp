#include "core/exception.h"

#include "platform/win32/last_error.h"

namespace {

std::string system_error_text(const std::string& operation, long code) {
  std::string text = "System error";
  if (const auto description = win32::system_message(static_cast<int>(code))) text += ": " + *description;
  return text + "\nas a result of " + operation;
}

}  // namespace

Win32Error::Win32Error(const std::string& operation)
    : xtd::exception(system_error_text(operation, win32::last_error())) {}

Win32Error::Win32Error(const std::string& operation, long code)
    : xtd::exception(system_error_text(operation, code)) {}
