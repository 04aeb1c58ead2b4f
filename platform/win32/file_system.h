#pragma once
// The runtime library's file queries that path handling rests on.
#include <string>
#include <vector>

namespace win32 {

// The path names an existing regular file (after following symbolic links).
bool is_regular_file(const std::string& path);

// Anything exists under the path: a file, a directory, a device.
bool path_exists(const std::string& path);

// The process's current directory; empty when the system cannot tell it.
std::string current_directory();

// Byte comparison ignoring the case of ASCII letters: <0, 0 or >0.
int compare_no_case(const std::string& a, const std::string& b);

// The names of the regular files in the folder (links followed), in no set order; empty when
// the folder cannot be read.
std::vector<std::string> regular_file_names(const std::string& folder);

// Renames the file, never over an existing one (which POSIX rename would replace): 0, or the
// system's error code (EEXIST when the target is there).
int rename_no_replace(const std::string& from, const std::string& to);

}  // namespace win32
