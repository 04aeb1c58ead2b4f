#pragma once
// Reading a whole file into memory in one allocation of its size.

#include <string>

namespace files {

// The file's bytes. A file that cannot be opened raises std::ios_base::failure "cannot open
// <path>" with the system's error code (its what() then ends in the system's reason, for
// example ": No such file or directory"); one that cannot be read (a folder) "cannot read <path>".
std::string read_whole_file(const std::string& path);

}  // namespace files
