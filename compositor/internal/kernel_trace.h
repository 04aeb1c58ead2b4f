#pragma once
// Kernel instances name themselves in a test build (TW_COMPOSITOR_TRACE), so that the tests can
// tell which instance the dispatch reached for a request; elsewhere the hook is empty.

#include <string>
#include <vector>

namespace composite {

#if defined(TW_COMPOSITOR_TRACE)
void record_kernel(std::string name);
// The names recorded since the last call, in call order.
std::vector<std::string> take_kernel_records();

template <class... Tags>
void trace_kernel(const char* family) {
  std::string name = family;
  if constexpr (sizeof...(Tags) > 0) {
    const char* separator = "<";
    ((name += separator, name += Tags::name, separator = ", "), ...);
    name += '>';
  }
  record_kernel(std::move(name));
}
#else
template <class... Tags>
void trace_kernel(const char*) {}
#endif

}  // namespace composite
