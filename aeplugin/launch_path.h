#pragma once
// Where the application is installed, as it registers itself at every start: the machine
// registry's SOFTWARE\Ombrecht\Tarnwick, value "Path". Kept for the library's life once found.
#include <string>

// The cached path, else the registry's; empty when it is missing, not a string or longer than
// 260 bytes with its terminating zero. An empty path is not cached.
std::string GetAppLaunchPath();
bool IsAppLaunchPathKnown();
