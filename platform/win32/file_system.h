#pragma once
// The runtime library's file queries that path handling rests on.
#include <string>

namespace win32 {

// The path names an existing regular file (after following symbolic links).
bool is_regular_file(const std::string& path);

// Anything exists under the path: a file, a directory, a device.
bool path_exists(const std::string& path);

// The process's current directory; empty when the system cannot tell it.
std::string current_directory();

// Byte comparison ignoring the case of ASCII letters: <0, 0 or >0.
int compare_no_case(const std::string& a, const std::string& b);

}  // namespace win32
