#include "compositor/internal/kernel_trace.h"

#include <utility>

namespace composite {
namespace {

std::vector<std::string>& records() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace

void record_kernel(std::string name) { records().push_back(std::move(name)); }

std::vector<std::string> take_kernel_records() { return std::exchange(records(), {}); }

}  // namespace composite
