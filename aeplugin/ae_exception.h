#pragma once
// A failed host call: the host's error code and the step that failed ("getting active layer").
#include <cstdint>
#include <exception>

#include "platform/aehost/host_types.h"

class AE_Exception : public std::exception {
 public:
  AE_Exception(aehost::Err code, const char* action) : code_(code), action_(action) {}
  const char* what() const noexcept override { return action_; }
  aehost::Err code() const { return code_; }

 private:
  aehost::Err code_;
  const char* action_;  // a constant text
};

// Raises AE_Exception for a non-zero result of a host call; nothing after the call runs then.
inline void check(aehost::Err result, const char* action) {
  if (result != aehost::kNoError) throw AE_Exception(result, action);
}

// What a missing suite raises: the plain integer, which the hooks swallow without a message.
inline constexpr int kMissingSuite = 512;
