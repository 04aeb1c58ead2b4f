#pragma once
// The calling thread's last system error and the system's own text for an error code.
#include <optional>
#include <string>

namespace win32 {

// The error code that the last failed system call of this thread left (errno).
int last_error();
void set_last_error(int code);

// The system's description of `code`, ending in a line feed; nothing when the system has no
// description for it. This is the one place where error codes become texts.
std::optional<std::string> system_message(int code);

}  // namespace win32
