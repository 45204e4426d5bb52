#pragma once
// Fixtures for the game worker tests: an owner window whose repaints are recorded, a board
// whose outcomes the test scripts, and a game worker that reports its stops and its end.

#include "model/board.h"
#include "platform/base/clock.h"
#ifdef _WIN32
#include "tests/worker/win32_test_window.h"
#else
#include "platform/ui/linux/painting.h"
#include "platform/ui/linux/window_registry.h"
#endif
#include "platform/ui/wnd.h"
#include "worker/game_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CDC;

namespace fixtures
{
// On Linux the window registry's hook records each repaint request as it is made. The system's
// InvalidateRect tells nobody, so on Windows the worker thread has the owner window paint what
// is pending, and logs it, wherever it enters these fixtures: at each event it logs, at the
// board's IsOver after a step, at a change of the banner and at the end of Run. Every repaint
// request of a game but one is followed by one of them before the screen's state changes.
inline void TakeRepaints();

// What the game did, in order, from every thread. A listener sees each event as it is added,
// on the thread that added it.
class EventLog
{
public:
    void Add(const std::string& event)
    {
        TakeRepaints();
        std::function<void(const std::string&)> listener;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.push_back(event);
            listener = m_listener;
        }
        if (listener)
            listener(event);
    }
    std::vector<std::string> Events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    int Count(const std::string& event) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const std::string& e : m_events)
            n += e == event;
        return n;
    }
    size_t Size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events.size();
    }
    void SetListener(std::function<void(const std::string&)> listener)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listener = std::move(listener);
    }

private:
    mutable std::mutex m_mutex; // guards both members
    std::vector<std::string> m_events;
    std::function<void(const std::string&)> m_listener;
};

#ifndef _WIN32
// The owner window: a live handle in the window registry.
class CTestWindow : public CWnd
{
public:
    CTestWindow() { m_hWnd = ui::RegisterWindow(424, 440); }
    ~CTestWindow() override { ui::UnregisterWindow(m_hWnd); }
};
#endif

enum class Outcome
{
    Clear, // IsCleared after the last step
    Lose,  // IsOver after the last step
    Both,  // both after the last step
};

struct StageScript
{
    int steps;
    Outcome outcome;
};

// A board that plays the scripted stages and logs "setup <stage>" and "step <stage>.<n>". It
// also notes when two threads are inside it at once.
class CScriptedBoard : public CBoard
{
public:
    CScriptedBoard(EventLog& log, std::vector<StageScript> script)
        : m_log(log), m_script(std::move(script))
    {
    }

    void Setup() override
    {
        Enter guard(*this);
        m_nStage++;
        m_nStep = 0;
        m_log.Add("setup " + std::to_string(m_nStage));
    }
    void Step() override
    {
        Enter guard(*this);
        m_nStep++;
        m_log.Add("step " + std::to_string(m_nStage) + "." + std::to_string(m_nStep));
    }
    BOOL IsOver() override
    {
        TakeRepaints(); // the repaint after the step
        return AtEnd() && Current().outcome != Outcome::Clear;
    }
    BOOL IsCleared() override { return AtEnd() && Current().outcome != Outcome::Lose; }
    // Not drawn in these tests.
    void Draw(CDC*, CString) override {}

    std::atomic<int> m_nOverlaps{0};

private:
    struct Enter
    {
        explicit Enter(CScriptedBoard& b) : board(b)
        {
            if (board.m_nInside++ != 0)
                board.m_nOverlaps++;
        }
        ~Enter() { board.m_nInside--; }
        CScriptedBoard& board;
    };
    const StageScript& Current() const
    {
        static const StageScript endless{1 << 30, Outcome::Clear};
        return m_nStage >= 1 && m_nStage <= static_cast<int>(m_script.size())
                   ? m_script[m_nStage - 1]
                   : endless;
    }
    BOOL AtEnd() const { return m_nStep >= Current().steps ? TRUE : FALSE; }

    EventLog& m_log;
    std::vector<StageScript> m_script;
    std::atomic<int> m_nInside{0};
    int m_nStage = 0; // the worker thread's only
    int m_nStep = 0;  // the worker thread's only
};

// The game worker with a log of its stops and a way to wait for its thread's Run to end.
class CRecordingGameWorker : public CGameWorker
{
public:
    explicit CRecordingGameWorker(EventLog& log) : m_log(log) {}
    ~CRecordingGameWorker() override { EndThread(); }

    void Run() override
    {
        struct Finish
        {
            CRecordingGameWorker& w;
            ~Finish()
            {
                TakeRepaints(); // the last repaint
                std::lock_guard<std::mutex> lock(w.m_mutex);
                w.m_nFinished++;
                w.m_cv.notify_all();
            }
        } finish{*this};
        CGameWorker::Run();
    }
    void OnStopped() override
    {
        CGameWorker::OnStopped();
        m_log.Add("stopped");
    }
    using CGameWorker::SetMessageText;
    void SetMessageText(CString text) override
    {
        TakeRepaints(); // the repaint before the banner changes
        CGameWorker::SetMessageText(text);
    }

    // Waits until n runs have ended (up to ten seconds of real time).
    bool WaitForRuns(int n)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::seconds(10), [&] { return m_nFinished >= n; });
    }

    int FinishedRuns()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_nFinished;
    }

    using CWorker::m_bStopRequested;

private:
    EventLog& m_log;
    std::mutex m_mutex; // guards m_nFinished
    std::condition_variable m_cv;
    int m_nFinished = 0;
};

#ifndef _WIN32
// Records each repaint of the window as "paint" or "erase", the screen shown (game or title),
// the caption and the banner at that moment.
class RepaintRecorder
{
public:
    RepaintRecorder(EventLog& log, CWnd& window, CBoard& board, CWorker& worker)
    {
        HWND hWnd = window.m_hWnd;
        ui::SetInvalidateHook(
            [&log, hWnd, &board, &worker](HWND h, const RECT* pRect, BOOL bErase) {
                if (h != hWnd)
                    return;
                EXPECT_EQ(pRect, nullptr);
                log.Add(std::string(bErase ? "erase " : "paint ") +
                        (board.m_bPlaying ? "game" : "title") + " [" + board.GetCaption().str() +
                        "] [" + worker.GetMessageText().str() + "]");
            });
    }
    RepaintRecorder(const RepaintRecorder&) = delete;
    RepaintRecorder& operator=(const RepaintRecorder&) = delete;
    ~RepaintRecorder() { ui::SetInvalidateHook(nullptr); }
};

inline void TakeRepaints() {}
#else
// Records each paint of the window as "paint" or "erase", the screen shown (game or title), the
// caption and the banner at that moment. The worker thread that takes the paint logs it, while
// the state it shows is still the state its request was made for.
class RepaintRecorder
{
public:
    RepaintRecorder(EventLog& log, CTestWindow& window, CBoard& board, CWorker& worker)
        : m_log(log), m_window(window), m_board(board), m_worker(worker)
    {
        Current() = this;
    }
    RepaintRecorder(const RepaintRecorder&) = delete;
    RepaintRecorder& operator=(const RepaintRecorder&) = delete;
    ~RepaintRecorder() { Current() = nullptr; }

    // The recorder of the running test, or null; set and cleared while no worker thread runs.
    static std::atomic<RepaintRecorder*>& Current()
    {
        static std::atomic<RepaintRecorder*> current{nullptr};
        return current;
    }

    void Take()
    {
        const TakenPaint paint = m_window.TakePaint();
        if (!paint.painted)
            return;
        // The worker asks for the whole client area every time.
        RECT rcClient;
        GetClientRect(m_window.m_hWnd, &rcClient);
        EXPECT_TRUE(EqualRect(&paint.rcPaint, &rcClient))
            << ::testing::PrintToString(paint.rcPaint);
        m_log.Add(std::string(paint.erased ? "erase " : "paint ") +
                  (m_board.m_bPlaying ? "game" : "title") + " [" + m_board.GetCaption().str() +
                  "] [" + m_worker.GetMessageText().str() + "]");
    }

private:
    EventLog& m_log;
    CTestWindow& m_window;
    CBoard& m_board;
    CWorker& m_worker;
};

inline void TakeRepaints()
{
    // Logging a paint comes back here; there is nothing more to take then.
    thread_local bool t_bTaking = false;
    RepaintRecorder* pRecorder = RepaintRecorder::Current().load();
    if (!pRecorder || t_bTaking)
        return;
    t_bTaking = true;
    pRecorder->Take();
    t_bTaking = false;
}
#endif

// Logs every sleep of the virtual clock as "sleep <ms>".
inline void LogSleeps(base::VirtualClock& clock, EventLog& log)
{
    clock.SetSleepHook(
        [&log](DWORD ms, const AbandonToken*) { log.Add("sleep " + std::to_string(ms)); });
}
} // namespace fixtures
