#pragma once
// The runtime library's rand and srand, under names that do not clash with the C library's.
// The classic generator: state = state * 214013 + 2531011 (32-bit, wrapping), result = bits 16
// to 30 of the state (0..32767). The state is per thread and every thread starts from the state
// of seed 1, so a seed set on one thread never reaches the draws of another. On Windows they
// are the runtime library's rand and srand themselves; elsewhere our copy of that generator.

constexpr int CRT_RAND_MAX = 0x7FFF;

int CrtRand();
void CrtSrand(unsigned int seed);
