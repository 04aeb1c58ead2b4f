#pragma once
// How the calling thread waits for a waitable. Plain threads just wait; main() installs a hook
// on the window thread, so that while it waits it still serves what must not wait for it (a
// worker's prompt). A hook that runs program code meanwhile would break the callers' reasoning:
// it serves only such requests.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/win32/waitable.h"

namespace win32 {

using blocking_wait_hook = std::function<bool(waitable&, std::uint32_t timeout_ms)>;

namespace detail {
inline blocking_wait_hook& thread_hook() {
  thread_local blocking_wait_hook hook;
  return hook;
}
}  // namespace detail

// Installs (or with an empty hook removes) the calling thread's hook; answers the previous one.
inline blocking_wait_hook set_blocking_wait_hook(blocking_wait_hook hook) {
  return std::exchange(detail::thread_hook(), std::move(hook));
}

// Waits as waitable::wait does, through the calling thread's hook when it has one.
[[nodiscard]] inline bool blocking_wait(waitable& object, std::uint32_t timeout_ms) {
  const blocking_wait_hook& hook = detail::thread_hook();
  return hook ? hook(object, timeout_ms) : object.wait(timeout_ms);
}

}  // namespace win32
