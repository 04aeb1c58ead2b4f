#pragma once
// Shared by the simulated host's suite tables: enter the call (lock, log, seams), or return the
// code it was refused with.
#include "platform/aehost/simulated_host.h"

#define AEHOST_SIM_ENTER(operation, edit)                  \
  ::aehost::sim::SimulatedHost::Call call_(operation, edit); \
  if (call_.refused != ::aehost::kNoError) return call_.refused; \
  ::aehost::sim::SimulatedHost& host = call_.host; \
  (void)host

namespace aehost::sim {

template <class T>
Err put(T* out, T value) {
  if (out == nullptr) return kErrBadHandle;
  *out = value;
  return kNoError;
}

inline void give_text(TextOut out, const std::string& text) {
  if (out.assign != nullptr) out.assign(out.context, text.data(), text.size());
}

}  // namespace aehost::sim
