#pragma once
// Writing a file that replaces another so that a failure never leaves it half written.
#include <string>
#include <string_view>

namespace win32 {

// Replaces the file at `path` with `contents` by the rule of platform/files/replacing_file.h.
// Gives 0, or the system error code of the step that failed, in which case the old file is whole.
int replace_file(const std::string& path, std::string_view contents);

// The whole file; the system error code when it cannot be read (ENOENT when it is missing).
int read_whole_file(const std::string& path, std::string& contents);

}  // namespace win32
