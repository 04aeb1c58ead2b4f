#include "tracking/internal/tie_random.h"

#include <cstdint>

namespace {
thread_local std::uint32_t tie_state = 1;
}

int tie_rand() {
  tie_state = tie_state * 214013u + 2531011u;
  return static_cast<int>((tie_state >> 16) & 0x7FFFu);
}

void tie_rand_restart() { tie_state = 1; }
