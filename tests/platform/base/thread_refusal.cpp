#include "thread_refusal.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace
{
std::atomic<bool> g_refusing{false}; // set and cleared by the test's thread, read by any
std::atomic<int> g_refused{0};       // counted by any thread that asked
} // namespace

// Defined in the test program, so that it comes before the C library's for every caller,
// std::thread included; the C library's is found past this one.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (g_refusing.load())
    {
        ++g_refused;
        return EAGAIN;
    }
    return next(thread, attr, start, arg);
}

namespace threadtest
{
ThreadRefusal::ThreadRefusal()
{
    g_refused = 0;
    g_refusing = true;
}

ThreadRefusal::~ThreadRefusal()
{
    g_refusing = false;
}

int ThreadRefusal::Refused() const
{
    return g_refused;
}
} // namespace threadtest
