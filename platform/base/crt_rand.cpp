#include "platform/base/crt_rand.h"

#ifdef _WIN32

#include <cstdlib>

// The runtime library's own generator, whose state msvcrt keeps per thread.
static_assert(RAND_MAX == CRT_RAND_MAX);

int CrtRand()
{
    return std::rand();
}

void CrtSrand(unsigned int seed)
{
    std::srand(seed);
}

#else

#include <cstdint>

namespace
{
thread_local std::uint32_t t_state = 1;
}

int CrtRand()
{
    t_state = t_state * 214013u + 2531011u;
    return static_cast<int>((t_state >> 16) & 0x7FFF);
}

void CrtSrand(unsigned int seed)
{
    t_state = seed;
}

#endif
