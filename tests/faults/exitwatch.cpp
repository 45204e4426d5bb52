// exitwatch: runs a program as its child and tells how it ended, which a shell cannot: a
// program that exits with status 143 and one killed by SIGTERM both give $? = 143.
//
// usage: exitwatch <report> <program> [arguments]
// Writes "pid <n>" to <report> once the child runs, then "exited <status>" or "killed <signal>",
// and exits as the child did (its status, or 128 + the signal). SIGTERM, SIGINT and SIGHUP sent
// to exitwatch itself are passed on to the child.

#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
volatile sig_atomic_t g_child = 0;

void Forward(int sig)
{
    if (g_child > 0)
        kill(g_child, sig);
}

bool Report(const char* path, const char* mode, const char* what, int n)
{
    FILE* f = std::fopen(path, mode);
    if (!f)
        return false;
    std::fprintf(f, "%s %d\n", what, n);
    return std::fclose(f) == 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: exitwatch <report> <program> [arguments]\n");
        return 2;
    }
    pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0)
    {
        execv(argv[2], argv + 2);
        std::perror("exitwatch: exec");
        _exit(127);
    }
    g_child = child;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        std::signal(sig, Forward);
    if (!Report(argv[1], "w", "pid", child))
        return 2;
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
    }
    if (WIFSIGNALED(status))
    {
        Report(argv[1], "a", "killed", WTERMSIG(status));
        return 128 + WTERMSIG(status);
    }
    Report(argv[1], "a", "exited", WEXITSTATUS(status));
    return WEXITSTATUS(status);
}
