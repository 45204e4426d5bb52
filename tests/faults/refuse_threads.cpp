// Preloaded into the program (LD_PRELOAD) to stand for a system that has no thread to give, as
// under a low ulimit -v or a full process table: every pthread_create fails with EAGAIN once
// the first REFUSE_THREADS_AFTER (0 if unset) have been let through.
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace
{
std::atomic<int> g_created{0}; // counted by any thread that asks
} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    static const char* after = std::getenv("REFUSE_THREADS_AFTER");
    static const int allowed = after ? std::atoi(after) : 0;
    if (g_created++ >= allowed)
        return EAGAIN;
    return next(thread, attr, start, arg);
}
