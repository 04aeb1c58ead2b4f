#pragma once
// Starting another program. The program file is run itself, with its path as the only
// argument: no shell and no search of PATH, so nothing in the path can start another
// program. It inherits the environment and the current folder; our own descriptors are
// close-on-exec and stay ours.
#include <string>

namespace win32 {

// Starts the program without waiting for it. False with the reason in errno.
[[nodiscard]] bool start_process(const std::string& path);
// Collects the exit of every started program that has ended, without waiting for the others,
// so that none lingers as a zombie. Each start also does it.
void reap_started_processes();

}  // namespace win32
