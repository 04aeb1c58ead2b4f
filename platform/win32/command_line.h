#pragma once
// A Windows command line as the arguments a program receives from it.
#include <string>
#include <vector>

namespace win32 {

// Blanks (spaces and tabs) separate arguments except inside double quotes, which group and are
// dropped. The first argument, the program, ends at the first blank outside quotes and takes
// backslashes literally. In the others, 2n backslashes before a quote give n backslashes (the
// quote groups), 2n + 1 give n backslashes and a literal quote; other backslashes are literal.
std::vector<std::string> split_command_line(const std::string& line);

}  // namespace win32
