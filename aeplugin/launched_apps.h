#pragma once
// The programs the plug-in started. None is waited for; each is collected at an idle call after
// it has ended, so none lingers as a zombie, and none keeps code of this library running.
#include <string>

// Starts the program at `path` itself, with the path as its only argument: no shell, no search
// of PATH. False with the reason in the last error.
[[nodiscard]] bool LaunchProgram(const std::string& path);
// Collects the programs that have ended, without waiting for the others.
void ReapLaunchedPrograms();
