// The program's entry point: opens the display, then runs the application object's
// InitInstance. SIGINT and SIGTERM end every running dialog, so the program unwinds normally.

#include "platform/ui/display.h"
#include "platform/ui/winapp.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <string>
#include <thread>

namespace
{
std::sig_atomic_t g_signal = 0;

// Signals are taken by a thread of their own (sigwait), which may then talk to the loop.
void StartSignalThread()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        int sig = 0;
        if (sigwait(&set, &sig) == 0)
        {
            g_signal = sig;
            ui::RequestQuit();
        }
    }).detach();
}

const char* ProgramName(const char* argv0)
{
    if (!argv0 || !*argv0)
        return "pellin";
    const char* slash = std::strrchr(argv0, '/');
    return slash ? slash + 1 : argv0;
}
} // namespace

int main(int, char** argv)
{
    StartSignalThread();
    std::string cause;
    if (!ui::InitDisplay(&cause))
    {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", ProgramName(argv[0]),
                     cause.empty() ? "no display" : cause.c_str());
        return 1;
    }
    CWinApp* app = AfxGetApp();
    int code = 0;
    if (app && app->InitApplication())
        code = app->InitInstance() ? app->Run() : app->ExitInstance();
    ui::ShutdownDisplay();
    // Ended by a signal: say so in the status, as a shell expects.
    return g_signal ? 128 + static_cast<int>(g_signal) : code;
}
