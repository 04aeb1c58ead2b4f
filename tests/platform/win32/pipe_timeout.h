#pragma once
// The pipe time-out of this process for one scope, through the setting a user would change, so
// that a test of a peer that never answers waits milliseconds instead of the 5 s.
#include <cstdlib>
#include <string>

class ScopedPipeTimeout {
 public:
  explicit ScopedPipeTimeout(int milliseconds) { ::setenv(kSetting, std::to_string(milliseconds).c_str(), 1); }
  ~ScopedPipeTimeout() { ::unsetenv(kSetting); }
  ScopedPipeTimeout(const ScopedPipeTimeout&) = delete;
  ScopedPipeTimeout& operator=(const ScopedPipeTimeout&) = delete;

 private:
  static constexpr const char* kSetting = "TW_PIPE_TIMEOUT_MS";
};
