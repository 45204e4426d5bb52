/*
 * Runs UI_TEST_PROGRAM as a child process and judges it from outside, by its merged stdout and
 * stderr and by its exit status. Each test spawns the child with a chosen SDL video driver, reads
 * the pipe to its end, closes it and only then waits for the exit with a time limit. Text in the
 * output tells the test how far the child has got, so no test sleeps for a guessed startup time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
struct Child
{
    pid_t pid = -1;
    int out = -1; // the child's stdout and stderr
};

// A pid of -1 means that the pipe or the spawn failed. Otherwise the caller owns both parts of the
// result: it closes out and reaps pid with WaitExit.
Child Spawn(const char* videoDriver)
{
    int fds[2];
    Child c;
    if (pipe(fds) != 0)
        return c;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> env;
    // An inherited entry is dropped before the new one is added, so the child sees exactly one
    // SDL_VIDEODRIVER.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_VIDEODRIVER=", 0) != 0)
            env.emplace_back(*e);
    env.push_back(std::string("SDL_VIDEODRIVER=") + videoDriver);
    std::vector<char*> envp;
    // The pointers are taken once env is complete, because a later push_back could move the
    // strings and leave envp dangling.
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(UI_TEST_PROGRAM), nullptr};
    if (posix_spawn(&c.pid, UI_TEST_PROGRAM, &actions, nullptr, argv, envp.data()) != 0)
        c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or read would never report end of file after the
    // child has exited.
    close(fds[1]);
    c.out = fds[0];
    return c;
}

// Reads until the text has appeared or the child closed its output.
std::string ReadUntil(int fd, const std::string& text)
{
    std::string all;
    char buf[256];
    // The whole text is searched on each turn, so a word split between two reads is still found.
    while (all.find(text) == std::string::npos)
    {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        all.append(buf, static_cast<std::size_t>(n));
    }
    return all;
}

// The exit status, or -1 if the child has not ended within the time.
int WaitExit(pid_t pid, std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // A death by signal is moved past the range of exit statuses: SIGTERM (15) gives 1015,
        // while a plain exit with 143 stays 143.
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() > deadline)
        {
            // After the kill a blocking waitpid reaps the child, so that no zombie is left behind.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(ProgramTest, WithoutADisplayItSaysWhyAndFails)
{
    Child c = Spawn("no-such-driver");
    ASSERT_GT(c.pid, 0);
    // The byte 0xFF does not occur in UTF-8 text, so the search finds nothing and reading goes on
    // to end of file.
    std::string out = ReadUntil(c.out, "\xff"); // everything
    close(c.out);
    EXPECT_EQ(WaitExit(c.pid, std::chrono::seconds(10)), 1);
    EXPECT_NE(out.find("cannot open a window: "), std::string::npos) << out;
    // One line, and the dialog never ran.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(out.find("running"), std::string::npos);
}

TEST(ProgramTest, TermSignalEndsTheDialogAndUnwinds)
{
    for (int sig : {SIGTERM, SIGINT})
    {
        Child c = Spawn("offscreen");
        ASSERT_GT(c.pid, 0);
        // The signal is sent only after this word has appeared, so it meets the running dialog and
        // not the startup.
        std::string out = ReadUntil(c.out, "running");
        ASSERT_NE(out.find("running"), std::string::npos) << out;
        auto start = std::chrono::steady_clock::now();
        kill(c.pid, sig);
        out += ReadUntil(c.out, "\xff");
        close(c.out);
        int status = WaitExit(c.pid, std::chrono::seconds(5));
        auto took = std::chrono::steady_clock::now() - start;
        // That is 143 for SIGTERM and 130 for SIGINT. A child killed outright by the signal would
        // give 1015 or 1002 here, so the check also shows that it exited by itself.
        EXPECT_EQ(status, 128 + sig) << out;
        EXPECT_NE(out.find("result 2"), std::string::npos) << out; // IDCANCEL
        EXPECT_NE(out.find("dialog destroyed"), std::string::npos) << out;
        EXPECT_LT(took, std::chrono::seconds(2));
    }
}
} // namespace
