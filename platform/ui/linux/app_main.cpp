// The program's entry point: answers --help and --version, opens the display, then runs the
// application object's InitInstance. SIGINT, SIGTERM and SIGHUP (the terminal or the login
// going away) end every running dialog, so the program unwinds normally. What cannot be had
// (the signals' thread, memory) ends it with one line saying so, never with an exception.

#include "platform/ui/linux/command_line.h"
#include "platform/ui/linux/display.h"
#include "platform/ui/linux/window_scale.h"
#include "platform/ui/winapp.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <pthread.h>
#include <string>
#include <system_error>
#include <thread>

namespace
{
int g_signal = 0; // written by the signal thread, read after it is joined
std::atomic<bool> g_exiting{false};

sigset_t EndingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

// Signals are taken by a thread of their own (sigwait), which may then talk to the loop. It is
// joined at the end: when no signal came, the program sends itself one to end the wait. The
// signals are blocked from the start of main, so that every thread keeps them blocked and one
// that comes before this thread is up waits for it.
class SignalThread
{
public:
    SignalThread()
    {
        const sigset_t set = EndingSignals();
        m_thread = std::thread([set] {
            int sig = 0;
            if (sigwait(&set, &sig) == 0 && !g_exiting)
            {
                g_signal = sig;
                ui::RequestQuit();
            }
        });
    }
    ~SignalThread()
    {
        g_exiting = true;
        // The signal is blocked everywhere and only ends the thread's sigwait, which then sees
        // g_exiting: a wake-up, not a kill.
        // NOLINTNEXTLINE(bugprone-bad-signal-to-kill-thread)
        pthread_kill(m_thread.native_handle(), SIGTERM);
        m_thread.join();
    }

private:
    std::thread m_thread;
};

const char* ProgramName(const char* argv0)
{
    if (!argv0 || !*argv0)
        return "pellin";
    const char* slash = std::strrchr(argv0, '/');
    return slash ? slash + 1 : argv0;
}

int Run(char** argv, const ui::CommandLine& options)
{
    std::string cause;
    if (!ui::InitDisplay(&cause))
    {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", ProgramName(argv[0]),
                     cause.empty() ? "no display" : cause.c_str());
        return 1;
    }
    // The desktop's hints cost a second connection to the X server; only ask when neither the
    // option nor the environment has chosen.
    const char* environment = std::getenv("PELLIN_SCALE");
    const bool chosen = options.scale || (environment && *environment);
    const ui::ScaleChoice scale = ui::ChooseScale(
        options.scale, environment, chosen ? ui::DisplayHints{} : ui::ReadDisplayHints());
    if (!scale.warning.empty())
        std::fprintf(stderr, "%s: %s\n", ProgramName(argv[0]), scale.warning.c_str());
    ui::ChooseWindowScale(scale);
    // Started only now: while the program has one thread, the C library reads the display's
    // start-up files without taking the stdio locks.
    int code;
    {
        std::optional<SignalThread> signals;
        try
        {
            signals.emplace();
        }
        catch (const std::system_error& e)
        {
            std::fprintf(stderr, "%s: cannot start the thread that takes signals: %s\n",
                         ProgramName(argv[0]), e.what());
            ui::ShutdownDisplay();
            return 1;
        }
        code = AfxWinMain();
    }
    ui::ShutdownDisplay();
    return code;
}
} // namespace

int main(int argc, char** argv)
{
    const ui::CommandLine options = ui::ParseCommandLine(argc, argv);
    if (options.action != ui::CommandLine::Action::Run)
        return ui::AnswerCommandLine(options, ProgramName(argv[0]));
    // A write to a broken display connection must fail with EPIPE, so that the X library's
    // error handler ends the program in order, instead of the signal killing it outright.
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t ending = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    int code = 1;
    try
    {
        code = Run(argv, options);
    }
    catch (const std::bad_alloc&)
    {
        std::fprintf(stderr, "%s: out of memory\n", ProgramName(argv[0]));
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s: %s\n", ProgramName(argv[0]), e.what());
    }
    // Ended by a signal: say so in the status, as a shell expects.
    return g_signal ? 128 + g_signal : code;
}
