// The pseudo-random generator that breaks ties between equally good start displacements.
//
// It is the 15-bit linear congruential generator of the C runtime the tracker was tuned with
// (state = state * 214013 + 2531011, result = (state >> 16) & 0x7FFF), one state per thread,
// never seeded: each thread starts from state 1. glibc's rand() differs in range and is shared
// by the whole process, which would change which displacement wins a tie.
#pragma once

int tie_rand();  // 0 to 32767
constexpr int tie_rand_max = 32767;

// Puts the calling thread's generator back to its start state, so a run can be repeated.
void tie_rand_restart();
