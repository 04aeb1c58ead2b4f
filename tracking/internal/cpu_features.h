#pragma once
// What the processor offers the tracker's vector paths.
#include <cpuid.h>

// AVX2 with the half-precision conversions (F16C) that the working frames are stored in. F16C is
// read from CPUID itself: not every compiler the tree is built with names it to
// __builtin_cpu_supports.
inline bool HasAvx2AndF16c() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
  return (ecx & bit_F16C) != 0 && __builtin_cpu_supports("avx2");
}
